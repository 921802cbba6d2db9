# SPDX-License-Identifier: GPL-3.0-or-later
# The windows' translations: translations/vantrel_<language>.ts in the tree, built into
# .qm files in the build folder's translations/ (beside the program, where it finds
# them as it finds its other data) and installed into the data folder's translations/.
#
# The .ts files are refreshed from the sources by scripts/update-translations (or the
# target update_translations, which runs lupdate the same way); the test
# translations_complete fails while a text is untranslated or the .ts files lag
# behind the sources.
#
# Qt's own translations (its buttons and dialogs) come from the system on Linux
# (Debian's qt6-translations-l10n); the Windows program carries them beside its own.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

file(GLOB VANTREL_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/vantrel_*.ts)
# Every text of the windows is in src/. (vantrel-tool and the platform layer translate
# nothing: what they print and write never changes with the language.)
file(GLOB_RECURSE _translated_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
set(VANTREL_TRANSLATIONS_DIR ${PROJECT_BINARY_DIR}/translations)
set_source_files_properties(${VANTREL_TS_FILES} PROPERTIES OUTPUT_LOCATION ${VANTREL_TRANSLATIONS_DIR})
# No places in the sources: the .ts files change only when a text does.
qt_add_translations(vantrel
  TS_FILES ${VANTREL_TS_FILES}
  SOURCES ${_translated_sources}
  LUPDATE_OPTIONS -locations none -no-obsolete
  QM_FILES_OUTPUT_VARIABLE VANTREL_QM_FILES)

if(WIN32)
  set(_translations_destination translations)
else()
  set(_translations_destination ${VANTREL_DATA_INSTALL_DIR}/translations)
endif()
install(FILES ${VANTREL_QM_FILES} DESTINATION ${_translations_destination})

if(WIN32)
  # Qt's own translation for each language of the program's, from the build host's Qt
  # (the same version as the Windows Qt; a .qm file is the same on every system).
  find_path(VANTREL_QT_TRANSLATIONS qtbase_de.qm
    PATHS ${QT_HOST_PATH}/share/qt6/translations /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VANTREL_QT_TRANSLATIONS)
    message(FATAL_ERROR "Qt's own translations (qtbase_de.qm) not found: install qt6-translations-l10n")
  endif()
  set(_qt_qm_files)
  foreach(ts ${VANTREL_TS_FILES})
    get_filename_component(name ${ts} NAME_WE)
    string(REGEX REPLACE "^vantrel_" "" language ${name})
    set(qm ${VANTREL_QT_TRANSLATIONS}/qtbase_${language}.qm)
    if(NOT EXISTS ${qm})
      message(FATAL_ERROR "Qt has no translation for ${language}: ${qm} is missing")
    endif()
    list(APPEND _qt_qm_files ${qm})
  endforeach()
  add_custom_target(vantrel-qt-translations ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTREL_TRANSLATIONS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_qt_qm_files} ${VANTREL_TRANSLATIONS_DIR}
    COMMENT "Placing Qt's own translations beside vantrel.exe"
    VERBATIM)
  add_dependencies(vantrel vantrel-qt-translations)
  install(FILES ${_qt_qm_files} DESTINATION ${_translations_destination})
endif()
