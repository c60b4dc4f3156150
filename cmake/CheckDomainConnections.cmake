# A class made on a connection runs on that connection only. Fails when a header declares a class
# whose constructor takes a db::Connection&, and the source beside it, outside a comment, reaches
# for the logged-in user's connection (SQLConnection()) or writes through the drug component held
# by the session (session().DrugInfo: its stock card goes on the login's connection, not the
# class's; a class posts one with Ostravin::AppendStockCard on its own connection). The session's
# other components (the patient, code and supply lists) only read, to show a user's pick.
#     cmake -DSOURCE_DIR=<src folder> -P CheckDomainConnections.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckDomainConnections: give -DSOURCE_DIR=<src folder>")
endif()
file(GLOB_RECURSE headers "${SOURCE_DIR}/*.h")
set(found "")
foreach(header IN LISTS headers)
  string(REGEX REPLACE "\\.h$" ".cpp" source "${header}")
  if(NOT EXISTS "${source}")
    continue()
  endif()
  file(READ "${header}" text)
  string(REGEX MATCHALL "class[ \t]+[A-Za-z_][A-Za-z_0-9]*" classes "${text}")
  set(madeOnConnection FALSE)
  foreach(class IN LISTS classes)
    string(REGEX REPLACE "^class[ \t]+" "" name "${class}")
    if(text MATCHES "[^A-Za-z_0-9~]${name}\\([ \t]*db::Connection&")
      set(madeOnConnection TRUE)
    endif()
  endforeach()
  if(NOT madeOnConnection)
    continue()
  endif()
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
  file(STRINGS "${source}" lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "SQLConnection[ \t]*\\([ \t]*\\)" OR
       code MATCHES "session[ \t]*\\([ \t]*\\)[ \t]*\\.[ \t]*DrugInfo([^A-Za-z_0-9]|$)")
      string(APPEND found "${rel}:${n}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Classes made on a connection that reach for the global one, or write through a component on it "
                      "(use the connection they hold):\n${found}")
endif()
