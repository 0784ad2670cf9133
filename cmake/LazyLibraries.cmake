# The window, sound, text, picture and web libraries are opened by the game when it first calls into them
# (src/platform/core/LazyLibraries.cpp), so a headless run never loads them. Each gets a target lazy_<NAME> that
# gives its headers only, and its soname reaches LazyLibraries.cpp. Where the entry points cannot be built
# (not x86-64 Linux), lazy_<NAME> links the library as usual.
set(KORVATH_LAZY_LIBRARIES SDL2 SDL2::SDL2 SDL2_MIXER SDL2_mixer::SDL2_mixer SDL2_TTF SDL2_ttf::SDL2_ttf
    SDL2_IMAGE SDL2_image::SDL2_image CURL CURL::libcurl)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(KORVATH_LAZY ON)
else()
  set(KORVATH_LAZY OFF)
endif()
set(definitions "")
while(KORVATH_LAZY_LIBRARIES)
  list(POP_FRONT KORVATH_LAZY_LIBRARIES key target)
  get_target_property(location ${target} LOCATION)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${location} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dump MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "${location} names no soname")
  endif()
  list(APPEND definitions "KORVATH_SONAME_${key}=\"${CMAKE_MATCH_1}\"")
  string(REGEX REPLACE "::.*" "" name ${target})
  add_library(lazy_${name} INTERFACE)
  if(KORVATH_LAZY)
    target_include_directories(lazy_${name} SYSTEM INTERFACE
                               $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
  else()
    target_link_libraries(lazy_${name} INTERFACE ${target})
  endif()
endwhile()
if(KORVATH_LAZY)
  list(APPEND definitions KORVATH_LAZY_LIBRARIES)
endif()
# Without link-time optimisation: its entry points are assembly, which the link-time symbol table does not see.
set_source_files_properties(src/platform/core/LazyLibraries.cpp PROPERTIES COMPILE_DEFINITIONS "${definitions}"
                            COMPILE_OPTIONS -fno-lto)
