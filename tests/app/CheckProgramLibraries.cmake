# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPROGRAM=<vantrel> -DSOUND_MODULE=<libvantrel-sound.so> -P CheckProgramLibraries.cmake
# The program starts without the libraries it needs only now and then: the secret
# store (loaded when a password is sealed or opened) and Qt Multimedia with the sound
# system (in the sound module, loaded when a sound first plays).
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
if(failed OR NOT libraries MATCHES "libQt6Widgets")
  message(FATAL_ERROR "ldd could not read ${PROGRAM}:\n${libraries}")
endif()
if(libraries MATCHES "lib(Qt6Multimedia|pulse|secret-1|gio-2.0)")
  message(FATAL_ERROR "vantrel loads at start what it needs only now and then:\n${libraries}")
endif()
execute_process(COMMAND ldd ${SOUND_MODULE} OUTPUT_VARIABLE module RESULT_VARIABLE failed)
if(failed OR NOT module MATCHES "libQt6Multimedia")
  message(FATAL_ERROR "the sound module ${SOUND_MODULE} is missing or has no Qt Multimedia:\n${module}")
endif()
message(STATUS "vantrel loads the secret store and the sound system only when it needs them")
