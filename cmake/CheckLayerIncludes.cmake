# cmake -DSOURCE_DIR=... -DWIDGET_DIRS=... -DOTHER_DIRS=... -P CheckLayerIncludes.cmake
# Fails when a source file outside a gui/ folder, ui/ or app/ includes a
# QtWidgets or QtPrintSupport header, so the core stays usable without
# widgets, and when a file includes one of a folder above its own or beside
# it in the order of the layers (see layers below). Run by CTest (test
# "layer_includes"), hence by `make test`; tests/cmake/ runs it on small
# trees of its own to show that it refuses what it must.
cmake_minimum_required(VERSION 3.25)

# The headers of the widget modules, minus the few forwarding headers that
# QtGui or QtCore also provide (qaction.h, qshortcut.h, ...).
set(other_names "")
foreach(d IN LISTS OTHER_DIRS)
  file(GLOB names RELATIVE ${d} ${d}/*)
  list(APPEND other_names ${names})
endforeach()
set(widget_names QtWidgets QtPrintSupport)
foreach(d IN LISTS WIDGET_DIRS)
  file(GLOB names RELATIVE ${d} ${d}/*)
  list(APPEND widget_names ${names})
endforeach()
if(other_names)
  list(REMOVE_ITEM widget_names ${other_names})
endif()
list(REMOVE_DUPLICATES widget_names)

# Folders whose files may use widgets anywhere; elsewhere only gui/ folders.
# Tests follow the same rule (tests/ui/ is the user interface's), so that a
# widget include cannot slip into a core test program.
set(widget_roots ui app)
set(scanned_roots platform foundation solutions drawing charts maps reports model views trivadel ui app tests bench)

set(violations "")
foreach(root IN LISTS scanned_roots)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${root})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${root}/*.h ${SOURCE_DIR}/${root}/*.cpp)
  foreach(rel IN LISTS files)
    if(rel MATCHES "(^|/)gui/")
      continue()
    endif()
    string(REGEX REPLACE "^tests/" "" inner ${rel})
    string(REGEX MATCH "^[^/]+" top ${inner})
    if(top IN_LIST widget_roots)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      set(bad OFF)
      if(header MATCHES "^(QtWidgets|QtPrintSupport)(/|$)")
        set(bad ON)
      elseif(NOT header MATCHES "/" AND header IN_LIST widget_names)
        set(bad ON)
      endif()
      if(bad)
        list(APPEND violations "${rel}: #include <${header}>")
      endif()
    endforeach()
  endforeach()
endforeach()

# The layers of the product, from the bottom up, and inside each layer its
# folders in order. A file may include its own folder and the folders listed
# before it, never one listed after it: not in a layer above (upward), nor in
# a later folder of its own layer (sideways). A file in a gui/ folder also
# reaches the gui/ parts of its own and the earlier folders; a file outside
# gui/ never includes a gui/ part, and ui/, app/ and the tools are
# widget code throughout. A folder's subfolders belong to it unless they are
# listed themselves. Every folder of the product with sources must be listed,
# so a new folder gets its place here before it builds.
#
# A layer may name, after a second "|", folders of it that stand side by side
# on one level: each of them (its subfolders in their order) may include the
# folders listed before the first of them, but none includes another of
# them, whatever their order in the list. What two of them share goes into a
# folder listed before them.
set(layers
    "the horizontal-well library|trivadel"
    "platform stand-ins|platform"
    "helper programs|metafile xlsreader"
    "foundation: errors, units, persistence, settings, user fields|foundation foundation/persist foundation/settings"
    "numerics: well functions, Laplace solutions, Stehfest, the methods and the optimiser|solutions solutions/fit"
    "drawing and page primitives|drawing charts maps/engine maps/mapfiles reports|charts maps reports"
    "the domain model|model"
    "views over the domain|views/charts views/reports views/maps"
    "the user interface|ui/services ui/dialogs ui/pages ui/main_window ui/app"
    "the program|app"
    "build tools|examples resources")
# Folders no other folder includes from, with what to do instead.
set(sealed_folders metafile xlsreader)
set(sealed_advice_metafile "start the helper program, whose reply format lives in platform/")
set(sealed_advice_xlsreader "start the helper program, whose reply format lives in platform/")
# Not part of the product: they may include any folder.
# Why an include upward into some folders is wrong, said where it is refused.
set(upward_advice "move the file to the layer its includes put it in, or turn the call into an interface or callback declared below and installed from above, as platform/ui_service.h does")
set(upward_advice_ui/main_window "a page talks to the window through ui/pages/page_host.h or a signal")
set(upward_advice_ui/app "the window and the pages reach the start-up only through what ui/services/ offers")
# Not part of the product: they may include any folder.
set(unlayered_roots tests bench fuzz cmake)
set(widget_code_roots ui app examples resources)

set(layer_folders "")
set(side_folders "")
set(rank 0)
foreach(entry IN LISTS layers)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 layer_name)
  list(GET parts 1 folders)
  string(REPLACE " " ";" folders "${folders}")
  foreach(f IN LISTS folders)
    list(APPEND layer_folders ${f})
    set(rank_of_${f} ${rank})
    set(layer_of_${f} "${layer_name}")
    math(EXPR rank "${rank} + 1")
  endforeach()
  list(LENGTH parts n)
  if(n GREATER 2)
    list(GET parts 2 side)
    string(REPLACE " " ";" side "${side}")
    list(APPEND side_folders ${side})
    # The message names them all ("charts/, maps/ and reports/").
    list(TRANSFORM side APPEND "/" OUTPUT_VARIABLE named)
    list(POP_BACK named last)
    list(JOIN named ", " named)
    # And where what they share goes: the folders of the layer before them.
    list(GET side 0 first)
    list(FIND folders ${first} at)
    list(SUBLIST folders 0 ${at} below)
    list(TRANSFORM below APPEND "/")
    list(JOIN below ", " below)
    foreach(f IN LISTS side)
      set(side_group_of_${f} "${named} and ${last}")
      set(side_below_of_${f} "${below}")
    endforeach()
  endif()
endforeach()

# Sets <out> to the side-by-side folder that holds the listed folder f (f
# itself or the one it lies under), "" when none.
function(side_folder_of f out)
  set(found "")
  foreach(s IN LISTS side_folders)
    if(f STREQUAL s OR f MATCHES "^${s}/")
      set(found ${s})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Sets <out> to the listed folder that holds the file rel (the longest
# listed prefix of its folder, gui/ parts taken out), "" when none, and
# <out>_gui to whether the file is widget code.
function(layer_folder_of rel out)
  get_filename_component(dir ${rel} DIRECTORY)
  string(REGEX MATCH "^[^/]+" top "${rel}")
  set(gui OFF)
  if(dir MATCHES "(^|/)gui(/|$)" OR top IN_LIST widget_code_roots)
    set(gui ON)
  endif()
  string(REGEX REPLACE "(^|/)gui(/|$)" "\\1" dir "${dir}")
  string(REGEX REPLACE "/$" "" dir "${dir}")
  set(best "")
  set(best_length 0)
  foreach(f IN LISTS layer_folders)
    string(LENGTH "${f}" length)
    if((dir STREQUAL f OR dir MATCHES "^${f}/") AND length GREATER best_length)
      set(best ${f})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
  set(${out}_gui ${gui} PARENT_SCOPE)
endfunction()

set(folder_violations "")
file(GLOB roots LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(root IN LISTS roots)
  # Build folders inside the sources (build/, build-asan/, ...) are no sources.
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${root} OR root IN_LIST unlayered_roots OR root MATCHES "^\\."
     OR EXISTS ${SOURCE_DIR}/${root}/CMakeCache.txt)
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${root}/*.h ${SOURCE_DIR}/${root}/*.cpp)
  foreach(rel IN LISTS files)
    layer_folder_of(${rel} from)
    if(from STREQUAL "")
      get_filename_component(dir ${rel} DIRECTORY)
      list(APPEND folder_violations "${rel}: its folder ${dir}/ has no place in the layers (add it to the list in cmake/CheckLayerIncludes.cmake)")
      continue()
    endif()
    get_filename_component(folder ${rel} DIRECTORY)
    file(STRINGS ${SOURCE_DIR}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      # The project's includes name the path from the source root; one
      # relative to the including file, or with "..", is taken there first.
      if(EXISTS ${SOURCE_DIR}/${folder}/${header} AND (header MATCHES "^\\." OR NOT header MATCHES "/"))
        get_filename_component(target ${header} ABSOLUTE BASE_DIR ${SOURCE_DIR}/${folder})
      elseif(EXISTS ${SOURCE_DIR}/${header} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${header})
        get_filename_component(target ${header} ABSOLUTE BASE_DIR ${SOURCE_DIR})
      else()
        continue() # Qt, Boost, the system
      endif()
      file(RELATIVE_PATH target ${SOURCE_DIR} ${target})
      layer_folder_of(${target} to)
      if(to STREQUAL "" OR (to STREQUAL from AND (from_gui OR NOT to_gui)))
        continue()
      endif()
      string(STRIP "${line}" written)
      side_folder_of(${from} from_side)
      side_folder_of(${to} to_side)
      if(to IN_LIST sealed_folders)
        list(APPEND folder_violations "${rel}: ${written} (nothing includes ${to}/: ${sealed_advice_${to}})")
      elseif(from_side AND to_side AND NOT from_side STREQUAL to_side)
        list(APPEND folder_violations
             "${rel}: ${written} (sideways: ${side_group_of_${from_side}} stand side by side in the layer \"${layer_of_${from}}\" and never include each other: move what both use into a folder listed before them, ${side_below_of_${from_side}})")
      elseif(to STREQUAL from)
        list(APPEND folder_violations
             "${rel}: ${written} (code outside gui/ never includes a gui/ part: move the widget code into ${from}/gui/)")
      elseif(${rank_of_${to}} GREATER ${rank_of_${from}})
        if(layer_of_${to} STREQUAL layer_of_${from})
          set(how "sideways: ${to}/ comes after ${from}/ in the layer \"${layer_of_${from}}\"")
        else()
          set(how "upward: ${to}/ is in \"${layer_of_${to}}\", above \"${layer_of_${from}}\"")
        endif()
        set(advice "${upward_advice}")
        if(DEFINED upward_advice_${to})
          set(advice "${upward_advice_${to}}")
        endif()
        list(APPEND folder_violations "${rel}: ${written} (${how}: ${advice})")
      elseif(to_gui AND NOT from_gui)
        list(APPEND folder_violations
             "${rel}: ${written} (code outside gui/ never includes a gui/ part: move the widget code into ${from}/gui/)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(SEND_ERROR "Widget headers outside a gui/ folder, ui/ or app/ "
                     "(move the file into the gui/ folder of its subsystem):\n  ${text}")
endif()
if(folder_violations)
  list(JOIN folder_violations "\n  " text)
  message(SEND_ERROR "Includes across folders that the layers keep apart:\n  ${text}")
endif()
if(violations OR folder_violations)
  message(FATAL_ERROR "layer check failed")
endif()
message(STATUS "layer check: no widget header outside gui/, ui/ and app/, every include points down the layers")
