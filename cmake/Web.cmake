# The browser build: Debian's emscripten over the libraries scripts/web-deps built from
# Debian's source packages into WRAPLING_WEB_DEPS (scripts/web passes it).
set(WRAPLING_WEB_DEPS "$ENV{WRAPLING_WEB_DEPS}" CACHE PATH "The libraries built by scripts/web-deps")
if(NOT EXISTS "${WRAPLING_WEB_DEPS}/complete")
  message(FATAL_ERROR "WRAPLING_WEB_DEPS (${WRAPLING_WEB_DEPS}) holds no finished build of scripts/web-deps: "
                      "run scripts/web, or pass the folder scripts/web-deps prints")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${WRAPLING_WEB_DEPS}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${WRAPLING_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${WRAPLING_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Emscripten's libc++ lacks parts of C++20 the code uses; the header fills them in, in every
# file, so that no source has to know which build it is in.
add_compile_options(-include ${PROJECT_SOURCE_DIR}/engine/StdCompat.h -Wno-deprecated-experimental-coroutine)
# Exceptions as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(wrapling_web_library name library include)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${WRAPLING_WEB_DEPS}/lib/${library}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${include}")
endfunction()
wrapling_web_library(SQLite::SQLite3 libsqlite3.a "${WRAPLING_WEB_DEPS}/include")
wrapling_web_library(OpenSSL::Crypto libcrypto.a "${WRAPLING_WEB_DEPS}/include")
# Header-only, as the desktop build has them.
foreach(target nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${WRAPLING_WEB_DEPS}/include")
endforeach()

# SDL's libraries as the desktop build names them (their static builds name theirs -static).
set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL ON)
# SDL2_image decodes PNG and JPEG with its built-in stb code; its package file asks for the
# libraries all the same.
foreach(format JPEG::JPEG PNG::PNG)
  add_library(${format} INTERFACE IMPORTED GLOBAL)
endforeach()
foreach(sdl SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${sdl} REQUIRED CONFIG)
  if(NOT TARGET ${sdl}::${sdl})
    add_library(${sdl}::${sdl} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${sdl}::${sdl} INTERFACE ${sdl}::${sdl}-static)
  endif()
endforeach()
