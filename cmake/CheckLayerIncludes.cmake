# cmake -DSOURCE_DIR=... -DWIDGET_DIRS=... -DOTHER_DIRS=... -P CheckLayerIncludes.cmake
# Fails when a source file outside a gui/ folder, ui/ or app/ includes a
# QtWidgets or QtPrintSupport header, so the core stays usable without
# widgets. Run by CTest (test "layer_includes"), hence by `make test`.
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
set(scanned_roots platform model solutions charts reports maps trivadel ui app tests bench)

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

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Widget headers outside a gui/ folder, ui/ or app/ "
                      "(move the file into the gui/ folder of its subsystem):\n  ${text}")
endif()
message(STATUS "layer check: no widget header outside gui/, ui/ and app/")
