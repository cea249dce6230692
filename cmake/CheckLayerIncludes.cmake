# cmake -DSOURCE_DIR=... -DWIDGET_DIRS=... -DOTHER_DIRS=... -P CheckLayerIncludes.cmake
# Fails when a source file outside a gui/ folder, ui/ or app/ includes a
# QtWidgets or QtPrintSupport header, so the core stays usable without
# widgets, and when a folder includes one that it must not reach (see
# folder_rules below). Run by CTest (test "layer_includes"), hence by
# `make test`.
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
list(REMOVE_ITEM widget_names ${other_names})
list(REMOVE_DUPLICATES widget_names)

# Folders whose files may use widgets anywhere; elsewhere only gui/ folders.
# Tests follow the same rule (tests/ui/ is the user interface's), so that a
# widget include cannot slip into a core test program.
set(widget_roots ui app)
set(scanned_roots platform foundation solutions charts maps reports model views trivadel ui app tests bench)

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

# Folders of the project that a folder must not include from, as
# "<folder>|<refused folder>|<what to do instead>". The pages of the main
# window reach it only through their host interface, so that a page is
# built and tested without the whole window. The core reaches the helper
# programs only by starting them and shares nothing with them but the reply
# formats in platform/. The subsystems, their gui/ folders included, sit
# below the program's user interface and never reach up into it.
set(folder_rules
    "ui/pages|ui/main_window|talk to the window through ui/pages/page_host.h or a signal")
foreach(core platform foundation solutions charts maps reports model views)
  foreach(helper metafile xlsreader)
    list(APPEND folder_rules "${core}|${helper}|start the helper program, whose reply format lives in platform/")
  endforeach()
  foreach(upper ui app)
    list(APPEND folder_rules
         "${core}|${upper}|move what both need into the subsystem's gui/ folder, or reach the window through a registry")
  endforeach()
endforeach()

set(folder_violations "")
foreach(rule IN LISTS folder_rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 from)
  list(GET parts 1 refused)
  list(GET parts 2 advice)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${from})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${from}/*.h ${SOURCE_DIR}/${from}/*.cpp)
  foreach(rel IN LISTS files)
    get_filename_component(folder ${rel} DIRECTORY)
    file(STRINGS ${SOURCE_DIR}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      # The project's includes name the path from the source root; one
      # relative to the including file, or with "..", is taken there first.
      set(base ${SOURCE_DIR})
      if(header MATCHES "^\\.")
        set(base ${SOURCE_DIR}/${folder})
      endif()
      get_filename_component(target ${header} ABSOLUTE BASE_DIR ${base})
      file(RELATIVE_PATH target ${SOURCE_DIR} ${target})
      if(target MATCHES "^${refused}/")
        string(STRIP "${line}" written)
        list(APPEND folder_violations "${rel}: ${written} (${from}/ must not include ${refused}/: ${advice})")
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
message(STATUS "layer check: no widget header outside gui/, ui/ and app/, no include across the folder rules")
