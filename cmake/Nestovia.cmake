# Helpers shared by the source folders.

# Collects the sources of the given folders (recursively), so adding a window is adding its files.
function(nestovia_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Precompiled Qt headers keep the build quick on small machines. Builds that go through a
# compiler cache (several work trees sharing one cache) turn them off and include the same headers
# first instead: the cache does better, and the sources see the same declarations either way.
option(NESTOVIA_PCH "Precompile the common Qt headers" ON)
# The tests' list adds the test framework's headers, which every test source uses: parsed once
# per program instead of once per source, they were a third of the include check's time.
set(NESTOVIA_COMMON_HEADERS ${CMAKE_CURRENT_LIST_DIR}/CommonHeaders.h)
set(NESTOVIA_TEST_COMMON_HEADERS ${CMAKE_CURRENT_LIST_DIR}/TestCommonHeaders.h)
# nestovia_pch(target [header]): the program's common headers, or the header given.
function(nestovia_pch target)
  set(header ${NESTOVIA_COMMON_HEADERS})
  if(ARGC GREATER 1)
    set(header ${ARGV1})
  endif()
  if(NESTOVIA_PCH)
    target_precompile_headers(${target} PRIVATE ${header})
  else()
    target_compile_options(${target} PRIVATE -include ${header})
  endif()
endfunction()
