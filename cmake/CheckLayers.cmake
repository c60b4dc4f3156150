# The layers of the source tree, checked: a folder includes only from the folders beneath it, and
# a program folder never reaches sideways into another one (what they share lives in common/,
# lookups/ or charges/). Run as
#     cmake -DSOURCE_DIR=<the src folder> -P CheckLayers.cmake
# It names every include that breaks a layer and fails; it is silent and succeeds otherwise.
#
# From the bottom up:
#     platform (db, vb, report, sound, richtext, log)   our stand-ins for the platform
#     hospital                                          the embedded stand-in: platform/db only
#     components                                        the outside components
#     common                                            globals and shared routines
#     lookups                                           shared searches and pick lists
#     charges                                           the charge-entry core the entry windows share
#     requests results cash assessment films masters reports   the program folders
#     shell                                             the main window: it routes to every program folder
#     app                                               main(): may also install the stand-in
# Only app includes hospital/: the program reaches the stand-in through the connection alone.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: give -DSOURCE_DIR=<src folder>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(program_folders requests results cash assessment films masters reports)
set(lower_than_common platform components)

# Includes allowed across the layers for now, each "<including file>|<included file>" relative to
# the source folder, with the reason.
set(exceptions
  # The free-typed result window records the films its request used through the films-used editor.
  "results/free/frmEntry.cpp|films/frmFilmsUsedEntry.h"
)
# A caller may add its own (the check's own test does, to show that one holds for its file only).
list(APPEND exceptions ${EXTRA_EXCEPTIONS})

# The folder a file belongs to: platform/<part>, or the first folder under src.
function(folder_of path out)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${path}")
  string(REPLACE "/" ";" parts "${rel}")
  list(GET parts 0 top)
  if(top STREQUAL "platform")
    list(LENGTH parts n)
    if(n GREATER 2)
      list(GET parts 1 sub)
      set(top "platform/${sub}")
    endif()
  endif()
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

# The layer of a folder, as named above.
function(layer_of folder out)
  if(folder MATCHES "^platform")
    set(layer platform)
  elseif(folder IN_LIST program_folders)
    set(layer program)
  else()
    set(layer "${folder}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# May a file of folder `from` include a file of folder `to`?
function(allowed from to out)
  layer_of("${from}" lf)
  layer_of("${to}" lt)
  set(ok FALSE)
  if(from STREQUAL to OR lf STREQUAL "app")
    set(ok TRUE)
  elseif(lf STREQUAL "platform")
    if(lt STREQUAL "platform")
      set(ok TRUE)
    endif()
  elseif(lf STREQUAL "hospital")
    if(to STREQUAL "platform/db")
      set(ok TRUE)
    endif()
  elseif(lt STREQUAL "hospital" OR lt STREQUAL "app")
    set(ok FALSE)
  else()
    set(order platform components common lookups charges program shell)
    list(FIND order "${lf}" rf)
    list(FIND order "${lt}" rt)
    if(rf GREATER_EQUAL 0 AND rt GREATER_EQUAL 0)
      if(rt LESS rf)
        set(ok TRUE)
      elseif(rt EQUAL rf AND NOT lf STREQUAL "program")
        set(ok TRUE)
      endif()
    endif()
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp")
set(faults 0)
foreach(src IN LISTS sources)
  get_filename_component(here "${src}" DIRECTORY)
  folder_of("${src}" from)
  file(RELATIVE_PATH src_rel "${SOURCE_DIR}" "${src}")
  file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" inc "${line}")
    # Where the compiler would find it: beside the file, under src, or under src/platform.
    set(target "")
    foreach(root "${here}" "${SOURCE_DIR}" "${SOURCE_DIR}/platform")
      if(EXISTS "${root}/${inc}" AND NOT IS_DIRECTORY "${root}/${inc}")
        get_filename_component(target "${root}/${inc}" ABSOLUTE)
        break()
      endif()
    endforeach()
    if(target STREQUAL "")
      continue()  # not one of ours (Qt, the standard library, generated files)
    endif()
    file(RELATIVE_PATH target_rel "${SOURCE_DIR}" "${target}")
    if(target_rel MATCHES "^\\.\\.")
      continue()  # outside the source folder
    endif()
    folder_of("${target}" to)
    allowed("${from}" "${to}" ok)
    if(NOT ok AND "${src_rel}|${target_rel}" IN_LIST exceptions)
      set(ok TRUE)
    endif()
    if(NOT ok)
      message("${src_rel}: ${from} may not include ${to} (\"${inc}\")")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the layers; see cmake/CheckLayers.cmake for what may include what")
endif()
