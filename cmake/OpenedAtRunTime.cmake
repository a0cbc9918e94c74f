# Libraries a run may never touch (FFmpeg, libnotify, SDL_mixer, SDL_image, libcurl) are
# opened with dlopen on first use (engine/platform/SharedLibrary.h) instead of linked, so a
# headless run does not load them and their dependencies before main. Their users take the
# compile half of the imported target only: headers, definitions and flags.
function(wrapling_headers_of target)
  foreach(imported ${ARGN})
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
endfunction()
