# Shared compile settings for every Zelba target.

function(zelba_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZELBA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZELBA_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(ZELBA_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  if(ZELBA_FUZZ)
    target_compile_options(${target} PRIVATE
      -fsanitize=fuzzer-no-link,${ZELBA_FUZZ_SANITIZERS} -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=${ZELBA_FUZZ_SANITIZERS})
  endif()
endfunction()

# Qt layers take no implicit conversion from char*: show texts pass through the one
# Windows-1252 bridge in src/show/gui.
function(zelba_qt_defaults target)
  zelba_target_defaults(${target})
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
endfunction()

# A GoogleTest executable made of every *.cpp in the calling folder. QT gives it a
# QApplication on the offscreen platform; without it the entry point is plain.
function(zelba_gtest name)
  cmake_parse_arguments(ARG "QT" "" "LIBS;LABELS;FOLDERS" ${ARGN})
  # The tests of this folder, or of the given subfolders.
  if(ARG_FOLDERS)
    set(sources "")
    foreach(folder IN LISTS ARG_FOLDERS)
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
      list(APPEND sources ${found})
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  if(ARG_QT)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/qt_gtest_main.cpp)
  else()
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/gtest_main.cpp)
  endif()
  add_executable(${name} ${sources})
  zelba_target_defaults(${name})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ZELBA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZELBA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60)
endfunction()

# Keeps a target to the layers it may use: the build fails when one of its sources
# includes a header matching FORBID (unless it matches ALLOW), or with NO_WIDGETS any of
# Qt's widget headers.
function(zelba_check_includes target)
  get_target_property(folder ${target} SOURCE_DIR)
  zelba_check_includes_folder(${target} ${folder} ${ARGN})
  add_dependencies(${target} ${target}_includes)
endfunction()

# The same check for the sources of one folder, as the custom target NAME_includes.
function(zelba_check_includes_folder name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  zelba_check_includes_files(${name} FILES ${sources} ${ARGN})
endfunction()

# The same check for the given FILES, as the custom target NAME_includes.
function(zelba_check_includes_files name)
  cmake_parse_arguments(ARG "NO_WIDGETS" "" "FILES;FORBID;ALLOW" ${ARGN})
  set(target ${name})
  set(sources ${ARG_FILES})
  set(widget_dir "")
  if(ARG_NO_WIDGETS)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    get_target_property(widget_includes Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS widget_includes)
      if(dir MATCHES "QtWidgets$")
        set(widget_dir "${dir}")
      endif()
    endforeach()
  endif()
  list(JOIN sources "@@" source_list)
  list(JOIN ARG_FORBID "@@" forbid_list)
  list(JOIN ARG_ALLOW "@@" allow_list)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTARGET=${target} -DSTAMP=${stamp}
            "-DSOURCES=${source_list}" "-DFORBID=${forbid_list}" "-DALLOW=${allow_list}"
            "-DWIDGET_DIR=${widget_dir}" -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking what ${target} includes"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
endfunction()
