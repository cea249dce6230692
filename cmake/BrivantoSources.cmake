# brivanto_collect(<core-var> <gui-var> <folder>...)
# Globs the .cpp and .h files of the folders and splits them by layer: a file
# in a gui/ folder (model/gui/, solutions/fit/gui/, ...) belongs to the widget
# layer, everything else to the core. Headers are listed too, so that moc
# sees a new Q_OBJECT header in an existing build directory, not only in a
# fresh one.
function(brivanto_collect core_var gui_var)
  set(core "")
  set(gui "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    foreach(f IN LISTS files)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
      if(rel MATCHES "(^|/)gui/")
        list(APPEND gui ${f})
      else()
        list(APPEND core ${f})
      endif()
    endforeach()
  endforeach()
  set(${core_var} ${core} PARENT_SCOPE)
  set(${gui_var} ${gui} PARENT_SCOPE)
endfunction()

# The include folders of the given Qt module targets whose names match pattern.
function(brivanto_qt_module_dirs out_var pattern)
  set(found "")
  foreach(target IN LISTS ARGN)
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(d IN LISTS dirs)
      if(d MATCHES "${pattern}" AND IS_DIRECTORY ${d})
        list(APPEND found ${d})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# brivanto_add_layer_check()
# Registers the test that refuses a QtWidgets or QtPrintSupport include in a
# file outside a gui/ folder, ui/ or app/, and an include that points up or
# sideways across the order of the layers in CheckLayerIncludes.cmake. The
# header names are taken from the installed Qt modules, so <QDialog> is
# caught as well as <QtWidgets/QDialog>.
function(brivanto_add_layer_check)
  brivanto_qt_module_dirs(widget_dirs "/(QtWidgets|QtPrintSupport)$" Qt6::Widgets Qt6::PrintSupport)
  brivanto_qt_module_dirs(other_dirs "/(QtCore|QtGui)$" Qt6::Core Qt6::Gui)
  if(NOT widget_dirs)
    message(FATAL_ERROR "layer check: the QtWidgets and QtPrintSupport include folders were not found")
  endif()
  add_test(NAME layer_includes
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   "-DWIDGET_DIRS=${widget_dirs}" "-DOTHER_DIRS=${other_dirs}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
endfunction()
