# What the include checks' tests share: a case is a small tree, the check run on it, and
# what the check must say of it. The includer sets `check` (the check's script) and
# `case_folder` (where under the tree the cases' paths lie, "" for the tree itself).

# Runs the check on a tree of `files` (path, text, path, text, ...) under `case_folder`:
# passes when `expected` is "keeps", else when the check fails naming `expected`.
function(expect_check name expected)
  set(tree "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${tree}")
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path text)
    string(REPLACE "|" "\n" text "${text}")
    file(WRITE "${tree}/${case_folder}${path}" "${text}\n")
  endwhile()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DGLIMRA_SOURCE_DIR=${tree} -P "${check}"
    RESULT_VARIABLE result ERROR_VARIABLE said OUTPUT_QUIET)
  set(ok FALSE)
  if(expected STREQUAL "keeps")
    if(result EQUAL 0)
      set(ok TRUE)
    endif()
  else()
    string(FIND "${said}" "${expected}" at)
    if(NOT result EQUAL 0 AND at GREATER_EQUAL 0)
      set(ok TRUE)
    endif()
  endif()
  if(NOT ok)
    message(SEND_ERROR "${name}: expected \"${expected}\", the check exited ${result} and said:\n${said}")
  endif()
endfunction()
