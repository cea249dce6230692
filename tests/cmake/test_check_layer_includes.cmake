# cmake -DCHECK_SCRIPT=<CheckLayerIncludes.cmake> -DWORK_DIR=<scratch folder> -P test_check_layer_includes.cmake
# Runs the layer check on small trees of its own: a sound one, which it must
# pass, and copies of it with one include each that points the wrong way,
# which it must refuse, naming the file and the include. Without this a
# check that refuses nothing (a pattern that never matches, a folder left
# out of the order) would pass quietly on the real tree.
cmake_minimum_required(VERSION 3.25)

# The sound tree: each layer includes one below it, gui/ parts include
# lower gui/ parts, a page includes its host, relative includes stay in
# their folder; charts/, maps/ and reports/ include the drawing helpers
# below them, and maps/mapfiles/ the earlier maps/engine/.
set(sound_files
    "trivadel/trivadel.h|"
    "platform/canvas.h|"
    "metafile/render.cpp|platform/canvas.h"
    "foundation/model_error.h|platform/canvas.h"
    "foundation/persist/object_list.h|foundation/model_error.h"
    "foundation/settings/settings.h|foundation/persist/object_list.h"
    "foundation/settings/gui/settings_qt.h|foundation/settings/settings.h"
    "solutions/stehfest.cpp|trivadel/trivadel.h"
    "solutions/fit/simplex.h|solutions/stehfest.cpp"
    "drawing/chart_tools.h|foundation/settings/settings.h"
    "charts/cm_chart.h|drawing/chart_tools.h"
    "charts/gui/cm_chart_window.h|charts/cm_chart.h"
    "maps/engine/wgraph.h|drawing/chart_tools.h"
    "maps/mapfiles/xy_dxf.h|maps/engine/wgraph.h"
    "reports/report_text.h|drawing/chart_tools.h"
    "model/analysis.h|solutions/fit/simplex.h;maps/engine/wgraph.h;reports/report_text.h"
    "model/analysis.cpp|analysis.h"
    "model/gui/analysis_dlg.h|model/analysis.h;charts/gui/cm_chart_window.h;foundation/settings/gui/settings_qt.h"
    "views/charts/analysis_chart.h|model/analysis.h"
    "views/reports/report_view.h|views/charts/analysis_chart.h"
    "ui/services/recent_files.h|foundation/settings/settings.h"
    "ui/pages/page_host.h|ui/services/recent_files.h"
    "ui/pages/test_page.cpp|ui/pages/page_host.h;model/gui/analysis_dlg.h;views/reports/report_view.h"
    "ui/main_window/main_window.h|ui/pages/page_host.h"
    "ui/app/program.cpp|ui/main_window/main_window.h"
    "app/main.cpp|ui/app/program.cpp"
    "tests/model/test_analysis.cpp|ui/main_window/main_window.h")

# Each wrong include: the file that gets it, the include, and the kind of
# refusal the message must give.
set(wrong_cases
    "upward|foundation/persist/object_list.h|model/analysis.h|upward"
    "upward_from_numerics|solutions/fit/simplex.h|charts/cm_chart.h|upward"
    "upward_relative|model/analysis.cpp|../views/charts/analysis_chart.h|upward"
    "sideways|charts/cm_chart.h|reports/report_text.h|sideways"
    "side_by_side_backward|maps/engine/wgraph.h|charts/cm_chart.h|stand side by side"
    "side_by_side_from_subfolder|reports/report_text.h|maps/mapfiles/xy_dxf.h|stand side by side"
    "side_by_side_gui_part|reports/gui/report_printer.h|charts/gui/cm_chart_window.h|stand side by side"
    "below_side_by_side_upward|drawing/chart_tools.h|charts/cm_chart.h|sideways"
    "inside_side_folder_sideways|maps/engine/wgraph.h|maps/mapfiles/xy_dxf.h|sideways"
    "gui_part_upward|charts/gui/cm_chart_window.h|model/gui/analysis_dlg.h|upward"
    "core_includes_gui|model/analysis.h|model/gui/analysis_dlg.h|never includes a gui/ part"
    "core_includes_lower_gui|views/charts/analysis_chart.h|charts/gui/cm_chart_window.h|never includes a gui/ part"
    "page_includes_window|ui/pages/test_page.cpp|ui/main_window/main_window.h|page_host.h"
    "library_includes_platform|trivadel/trivadel.h|platform/canvas.h|upward"
    "core_includes_helper|model/analysis.h|metafile/render.cpp|nothing includes metafile/"
    "folder_without_place|newfolder/thing.h|platform/canvas.h|has no place in the layers")

function(write_tree dir extra_file extra_include)
  file(REMOVE_RECURSE ${dir})
  foreach(entry IN LISTS sound_files)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(LENGTH parts n)
    set(text "// fixture\n")
    if(n GREATER 1)
      list(SUBLIST parts 1 -1 includes)
      foreach(inc IN LISTS includes)
        string(APPEND text "#include \"${inc}\"\n")
      endforeach()
    endif()
    if(path STREQUAL extra_file)
      string(APPEND text "#include \"${extra_include}\"\n")
    endif()
    file(WRITE ${dir}/${path} "${text}")
  endforeach()
  if(NOT EXISTS ${dir}/${extra_file} AND NOT extra_file STREQUAL "")
    file(WRITE ${dir}/${extra_file} "#include \"${extra_include}\"\n")
  endif()
endfunction()

function(run_check dir rc_var out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} -P ${CHECK_SCRIPT}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_var} ${rc} PARENT_SCOPE)
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
write_tree(${WORK_DIR}/sound "" "")
run_check(${WORK_DIR}/sound rc out)
if(NOT rc EQUAL 0)
  list(APPEND failures "the sound tree was refused:\n${out}")
endif()

foreach(case IN LISTS wrong_cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 include)
  list(GET parts 3 expected)
  write_tree(${WORK_DIR}/${name} ${file} ${include})
  run_check(${WORK_DIR}/${name} rc out)
  string(REPLACE "\n" " " flat "${out}")
  string(REGEX REPLACE "[ ]+" " " flat "${flat}")
  # A folder without a place is refused for the file, whatever it includes.
  set(named "${file}: #include \"${include}\"")
  if(expected MATCHES "no place")
    set(named "${file}: ")
  endif()
  string(FIND "${flat}" "${named}" at_line)
  string(FIND "${flat}" "${expected}" at_reason)
  if(rc EQUAL 0)
    list(APPEND failures "${name}: ${file} including ${include} was let through")
  elseif(at_line EQUAL -1 OR at_reason EQUAL -1)
    list(APPEND failures "${name}: refused, but without naming \"${named}\" and \"${expected}\":\n${out}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH wrong_cases n)
message(STATUS "layer check: the sound tree passes, all ${n} wrong includes are refused")
