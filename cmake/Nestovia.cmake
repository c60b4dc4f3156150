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
# compiler cache (several work trees sharing one cache) turn them off: the cache does better.
option(NESTOVIA_PCH "Precompile the common Qt headers" ON)
function(nestovia_pch target)
  if(NOT NESTOVIA_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime>
    <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton>
    <memory> <vector> <functional>)
endfunction()
