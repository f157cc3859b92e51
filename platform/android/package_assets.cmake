# Lays the game's content out as the package's assets/ folder:
#   cmake -DCONTENT=<content folder> -DASSETS=<folder to write> -DPUBLISHER=<publisher's settings file>
#         -DPYTHON=<python3> -P package_assets.cmake
# Every content folder goes under assets/ as it stands, except streaming/ (the packaged-assets folder), whose
# files go to the top of assets/: a URL into the package, jar:file://<archive>!/assets/Question/Ques1.csv,
# then names a real entry of the archive. files.txt, one content-relative path a line, stands in for the
# listing that the asset manager cannot give. ASSETS is written afresh each time. What only other targets read
# stays out of the package: web/ (the browser page's icons and cards) and demo.scn (the desktop's --demo).
# The three privacy lists are the Android app's own, written from the publisher's settings file by
# tools/make_privacy.py in place of the desktop's: a file with an empty field stops the packaging.
cmake_minimum_required(VERSION 3.21)
if(NOT CONTENT OR NOT ASSETS OR NOT PUBLISHER OR NOT PYTHON)
  message(FATAL_ERROR "usage: cmake -DCONTENT=<content folder> -DASSETS=<assets folder> "
                      "-DPUBLISHER=<publisher's settings file> -DPYTHON=<python3> -P package_assets.cmake")
endif()
get_filename_component(generator "${CMAKE_CURRENT_LIST_DIR}/../../tools/make_privacy.py" ABSOLUTE)
if(NOT IS_DIRECTORY "${CONTENT}/scenes")
  message(FATAL_ERROR "${CONTENT} holds no game content (no scenes/)")
endif()

set(streaming "streaming/")
string(LENGTH "${streaming}" streaming_length)

file(REMOVE_RECURSE "${ASSETS}")
file(MAKE_DIRECTORY "${ASSETS}")
file(GLOB_RECURSE files RELATIVE "${CONTENT}" "${CONTENT}/*")
list(FILTER files EXCLUDE REGEX "^(web/|demo\\.scn$)")
list(SORT files)

set(listing "")
set(placed "")
foreach(file IN LISTS files)
  string(FIND "${file}" "${streaming}" at)
  if(at EQUAL 0)
    string(SUBSTRING "${file}" ${streaming_length} -1 asset)
  else()
    set(asset "${file}")
  endif()
  # Two content files on one asset name would leave one of them out of the package without a word.
  if(asset STREQUAL "files.txt" OR asset IN_LIST placed)
    message(FATAL_ERROR "content file ${file} would land on the asset ${asset}, which is taken")
  endif()
  list(APPEND placed "${asset}")
  get_filename_component(folder "${ASSETS}/${asset}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${CONTENT}/${file}" "${ASSETS}/${asset}")
  string(APPEND listing "${file}\n")
endforeach()
set(lists "resources/隐私政策清单文本")
execute_process(COMMAND "${PYTHON}" "${generator}" --target android --publisher "${PUBLISHER}"
                        --out "${ASSETS}/${lists}"
                RESULT_VARIABLE refused)
if(refused)
  # The generator has said why, one field a line.
  file(REMOVE_RECURSE "${ASSETS}")
  message(FATAL_ERROR "the privacy lists for ${PUBLISHER} cannot be packaged (see above)")
endif()
file(WRITE "${ASSETS}/files.txt" "${listing}")
list(LENGTH files count)
message(STATUS "packaged ${count} content files into ${ASSETS}")
