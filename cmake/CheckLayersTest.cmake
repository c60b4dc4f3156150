# Runs CheckLayers.cmake on small made-up source trees and checks what it says: includes that
# break a layer fail the check and are named, includes that keep to the layers pass.
#     cmake -DCHECKER=<CheckLayers.cmake> -DWORK_DIR=<scratch folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(tree "${WORK_DIR}/src")
file(REMOVE_RECURSE "${WORK_DIR}")
foreach(f platform/db/Connection.h platform/vb/Runtime.h platform/log/Log.h hospital/Hospital.h components/Ferrago.h
          common/Globals.h lookups/PickList.h charges/ChargeGrid.h requests/ChargeRoutines.h results/formatted/Sheet.h cash/CashList.h
          shell/frmMain.h shell/frmColorScheme.h app/App.h)
  file(WRITE "${tree}/${f}" "#pragma once\n")
endforeach()

set(failures 0)
# One exception of the kind the check's table holds.
set(allowed "lookups/frmRegisteredOPD.cpp|shell/frmColorScheme.h")
# One case: the file written with its include, the check's expected outcome (PASS or FAIL).
function(layer_case file include expect)
  file(WRITE "${tree}/${file}" "#pragma once\n#include \"${include}\"\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} "-DEXTRA_EXCEPTIONS=${allowed}" -P "${CHECKER}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE "${tree}/${file}")
  if(expect STREQUAL "PASS" AND NOT rc EQUAL 0)
    message("WRONG: ${file} including ${include} should pass; the check said:\n${err}")
    math(EXPR failures "${failures} + 1")
  elseif(expect STREQUAL "FAIL")
    if(rc EQUAL 0)
      message("WRONG: ${file} including ${include} should fail the check, but it passed")
      math(EXPR failures "${failures} + 1")
    elseif(NOT err MATCHES "${file}: ")
      message("WRONG: the check failed without naming ${file}:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# The unbroken tree passes.
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -P "${CHECKER}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the unbroken tree fails the check:\n${err}")
endif()

# Upward: a lower folder includes a higher one.
layer_case(platform/db/Bad.cpp "shell/frmMain.h" FAIL)
layer_case(platform/vb/Bad.cpp "common/Globals.h" FAIL)
layer_case(components/Bad.cpp "lookups/PickList.h" FAIL)
layer_case(common/StoredProcs.h "requests/ChargeRoutines.h" FAIL)
layer_case(lookups/Bad.cpp "shell/frmMain.h" FAIL)
layer_case(lookups/Bad.cpp "charges/ChargeGrid.h" FAIL)
layer_case(charges/Bad.cpp "requests/ChargeRoutines.h" FAIL)
layer_case(charges/Bad.cpp "cash/CashList.h" FAIL)
layer_case(charges/Bad.cpp "shell/frmMain.h" FAIL)
layer_case(requests/Bad.cpp "shell/frmMain.h" FAIL)
layer_case(shell/Bad.cpp "app/App.h" FAIL)
# Sideways: one program folder into another, also by a relative path and from a nested folder.
layer_case(requests/Bad.cpp "results/formatted/Sheet.h" FAIL)
layer_case(results/formatted/Bad.cpp "../../cash/CashList.h" FAIL)
layer_case(cash/Bad.cpp "requests/ChargeRoutines.h" FAIL)
# The stand-in: only app installs it, and it sees the database layer alone.
layer_case(requests/Bad.cpp "hospital/Hospital.h" FAIL)
layer_case(shell/Bad.cpp "hospital/Hospital.h" FAIL)
layer_case(hospital/Bad.cpp "vb/Runtime.h" FAIL)
layer_case(hospital/Ok.cpp "db/Connection.h" PASS)
# Downward and within a folder.
layer_case(platform/vb/Ok.cpp "db/Connection.h" PASS)
layer_case(platform/db/Ok.cpp "log/Log.h" PASS)
layer_case(components/Ok.cpp "vb/Runtime.h" PASS)
layer_case(lookups/Ok.cpp "common/Globals.h" PASS)
layer_case(lookups/Ok.cpp "PickList.h" PASS)
layer_case(results/formatted/Ok.cpp "Sheet.h" PASS)
layer_case(results/formatted/Ok.cpp "lookups/PickList.h" PASS)
layer_case(shell/Ok.cpp "requests/ChargeRoutines.h" PASS)
layer_case(charges/Ok.cpp "lookups/PickList.h" PASS)
layer_case(requests/Ok.cpp "charges/ChargeGrid.h" PASS)
layer_case(cash/Ok.cpp "charges/ChargeGrid.h" PASS)
layer_case(shell/Ok.cpp "charges/ChargeGrid.h" PASS)
layer_case(shell/Ok.cpp "results/formatted/Sheet.h" PASS)
layer_case(app/main.cpp "hospital/Hospital.h" PASS)
layer_case(app/main.cpp "shell/frmMain.h" PASS)
# Includes that are not ours are not judged.
layer_case(platform/db/Ok.cpp "gtest/gtest.h" PASS)
# An allowed exception holds for its own file only.
layer_case(lookups/frmRegisteredOPD.cpp "shell/frmColorScheme.h" PASS)
layer_case(lookups/frmOther.cpp "shell/frmColorScheme.h" FAIL)

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the layer check went wrong")
endif()
