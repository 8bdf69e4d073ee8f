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
  if(ZELBA_FUZZ)
    target_compile_options(${target} PRIVATE
      -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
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
  cmake_parse_arguments(ARG "QT" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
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
  target_compile_definitions(${name} PRIVATE
    ZELBA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZELBA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60)
endfunction()
