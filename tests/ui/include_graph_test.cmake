# The window's procedure is the top of ui/: no other file of the folder
# includes ui/application.h or calls what only it declares, so that the
# screens, the coach and the game's parts reach the window through lower
# files. With -DSELF_CHECK=ON the check is also run on a made-up folder
# that breaks the rule, and must find it.
#   cmake -DSOURCE_DIR=<repository> [-DWORK=<scratch folder>] -P include_graph_test.cmake

cmake_minimum_required(VERSION 3.20)

set(entry_points application.cpp)
set(shell_only RunApplication StartApplication AskAtStart EndApplication WindowProcedure)

# Sets out_var to the files of ui_dir (names relative to it) that break the rule.
function(find_upward_reach ui_dir out_var)
  file(GLOB sources RELATIVE ${ui_dir} ${ui_dir}/*.h ${ui_dir}/*.cpp)
  set(found "")
  foreach(source IN LISTS sources)
    if(source IN_LIST entry_points OR source STREQUAL "application.h")
      continue()
    endif()
    file(READ ${ui_dir}/${source} text)
    if(text MATCHES "#include \"ui/application\\.h\"")
      list(APPEND found "${source} (includes ui/application.h)")
    endif()
    foreach(name IN LISTS shell_only)
      if(text MATCHES "[^A-Za-z0-9_]${name}\\(")
        list(APPEND found "${source} (calls ${name})")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

find_upward_reach(${SOURCE_DIR}/ui found)
if(found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "ui/ files reach up into the window's procedure:\n  ${lines}")
endif()

if(SELF_CHECK)
  set(fixture ${WORK}/include_graph_fixture)
  file(REMOVE_RECURSE ${fixture})
  file(WRITE ${fixture}/application.h "void RunApplication();\n")
  file(WRITE ${fixture}/application.cpp "#include \"ui/application.h\"\n")
  file(WRITE ${fixture}/clean.cpp "#include \"ui/game_view.h\"\nvoid Redraw() { RedrawAll(0); }\n")
  file(WRITE ${fixture}/knot.cpp "#include \"ui/application.h\"\n")
  file(WRITE ${fixture}/call.cpp "void EndApplication();\nvoid Quit() { EndApplication(); }\n")
  find_upward_reach(${fixture} fixture_found)
  set(expected "call.cpp (calls EndApplication)" "knot.cpp (includes ui/application.h)")
  if(NOT fixture_found STREQUAL expected)
    message(FATAL_ERROR "the check found \"${fixture_found}\" in the made-up folder, not \"${expected}\"")
  endif()
  file(REMOVE_RECURSE ${fixture})
endif()
