# SDL2, SDL2_image, SDL2_ttf and SDL2_mixer for the NDK build, from their release sources at pinned versions:
# fetched by the build into its own folder (never into the repository) and checked against their SHA-256
# before anything of them is built. Each checksum is the one that several independent package recipes
# record for the same GitHub tarball (docs/android.md); a version or checksum may be set on the command line
# (-DMYTHQUIZ_SDL2_IMAGE_SHA256=...), and a library without a checksum stops the build. Each becomes a shared
# library of the package (libSDL2.so, ...), as SDL's activity loads them.
include(FetchContent)

set(MYTHQUIZ_SDL2_VERSION 2.30.12 CACHE STRING "SDL2 release")
set(MYTHQUIZ_SDL2_SHA256 ac356ea55e8b9dd0b2d1fa27da40ef7e238267ccf9324704850d5d47375b48ea CACHE STRING "")
set(MYTHQUIZ_SDL2_IMAGE_VERSION 2.8.2 CACHE STRING "SDL2_image release")
set(MYTHQUIZ_SDL2_IMAGE_SHA256 8f486bbfbcf8464dd58c9e5d93394ab0255ce68b51c5a966a918244820a76ddc CACHE STRING "")
set(MYTHQUIZ_SDL2_TTF_VERSION 2.22.0 CACHE STRING "SDL2_ttf release")
set(MYTHQUIZ_SDL2_TTF_SHA256 d48cbd1ce475b9e178206bf3b72d56b66d84d44f64ac05803328396234d67723 CACHE STRING "")
set(MYTHQUIZ_SDL2_MIXER_VERSION 2.8.0 CACHE STRING "SDL2_mixer release")
set(MYTHQUIZ_SDL2_MIXER_SHA256 1cfb34c87b26dbdbc7afd68c4f545c0116ab5f90bbfecc5aebe2a9cb4bb31549 CACHE STRING "")

function(mythquiz_fetch_sdl name repo archive version sha256)
  if(NOT sha256 MATCHES "^[0-9a-f]{64}$")
    message(FATAL_ERROR "${archive}-${version}: no SHA-256 to check it against; set MYTHQUIZ_${name}_SHA256 "
                        "(docs/android.md, \"SDL's libraries\")")
  endif()
  FetchContent_Declare(${archive}
    URL https://github.com/libsdl-org/${repo}/releases/download/release-${version}/${archive}-${version}.tar.gz
    URL_HASH SHA256=${sha256}
    DOWNLOAD_EXTRACT_TIMESTAMP ON)
  FetchContent_MakeAvailable(${archive})
endfunction()

# Only what the game uses: PNG pictures (SDL_image's own decoder), TrueType text (SDL_ttf's bundled
# FreeType, no HarfBuzz), WAV sounds (no decoder of compressed formats in SDL_mixer).
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
foreach(format AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
foreach(format CMD FLAC GME MOD MIDI MP3 OPUS VORBIS WAVPACK)
  set(SDL2MIXER_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)

mythquiz_fetch_sdl(SDL2 SDL SDL2 ${MYTHQUIZ_SDL2_VERSION} "${MYTHQUIZ_SDL2_SHA256}")
mythquiz_fetch_sdl(SDL2_IMAGE SDL_image SDL2_image ${MYTHQUIZ_SDL2_IMAGE_VERSION} "${MYTHQUIZ_SDL2_IMAGE_SHA256}")
mythquiz_fetch_sdl(SDL2_TTF SDL_ttf SDL2_ttf ${MYTHQUIZ_SDL2_TTF_VERSION} "${MYTHQUIZ_SDL2_TTF_SHA256}")
mythquiz_fetch_sdl(SDL2_MIXER SDL_mixer SDL2_mixer ${MYTHQUIZ_SDL2_MIXER_VERSION} "${MYTHQUIZ_SDL2_MIXER_SHA256}")
# SDL_ttf's FreeType with only the modules that draw the game's TrueType font
# (app/android/freetype/mythquiz_freetype_modules.h); the linker then drops the other drivers, renderers and
# hinters, and FreeType's own functions stay inside libSDL2_ttf.so instead of being exported from it. Measured
# on this machine with FreeType 2.12 and the game's font: the same pixels, anti-aliased and mono, at every
# size tried, in 0.20 MB instead of 0.56 MB (bench/README.md, "Android package").
if(NOT TARGET freetype)
  message(FATAL_ERROR "SDL2_ttf ${MYTHQUIZ_SDL2_TTF_VERSION} did not make its bundled FreeType as the target "
                      "'freetype'; app/android/sdl_libraries.cmake needs its name")
endif()
target_compile_definitions(freetype PRIVATE "FT_CONFIG_MODULES_H=<mythquiz_freetype_modules.h>")
target_include_directories(freetype PRIVATE ${CMAKE_CURRENT_LIST_DIR}/freetype)
target_link_options(SDL2_ttf PRIVATE -Wl,--exclude-libs,ALL)
# Whatever of SDL's code nothing calls stays out of the package.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib})
    message(FATAL_ERROR "the SDL release fetched makes no target '${lib}'")
  endif()
  target_link_options(${lib} PRIVATE -Wl,--gc-sections)
endforeach()

# SDL's Java sources (org.libsdl.app) for the Gradle project: the fetched release's own.
set(MYTHQUIZ_SDL_JAVA ${sdl2_SOURCE_DIR}/android-project/app/src/main/java CACHE INTERNAL "")
