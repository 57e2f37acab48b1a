# Code generation. The program is built for x86-64-v3 (AVX2, FMA, BMI1/2, ...);
# the processor check, which must run on any x86-64 processor, is built for the
# x86-64 baseline. An empty ORVANTA_APP_ARCH builds everything for the baseline.
set(ORVANTA_APP_ARCH "x86-64-v3" CACHE STRING "Code generation level of the orvanta program (empty: compiler default)")

# orvanta_app_code_generation(target): the program's code generation level.
# Only a native build for x86-64 Linux or Windows uses it; cross builds and the
# sanitizer and fuzzing builds (test builds) keep the compiler's default.
function(orvanta_app_code_generation target)
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|x64)$" OR ORVANTA_APP_ARCH STREQUAL "")
    return()
  endif()
  if(CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME MATCHES "^(Linux|Windows)$" OR ORVANTA_SANITIZE OR ORVANTA_FUZZ)
    return()
  endif()
  if(MSVC)
    target_compile_options(${target} PRIVATE /arch:AVX2)
  else()
    target_compile_options(${target} PRIVATE -march=${ORVANTA_APP_ARCH})
  endif()
endfunction()

# orvanta_baseline_code_generation(target): the x86-64 baseline, whatever the
# compiler's default, for code that must run on any x86-64 processor.
function(orvanta_baseline_code_generation target)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|x64)$" AND NOT MSVC)
    target_compile_options(${target} PRIVATE -march=x86-64 -mtune=generic)
  endif()
endfunction()

# The program and every library of ours linked into it. The core libraries are
# shared with the tools and tests of the same build, which therefore need the
# same processor. Called once from the root, after every folder is added.
function(orvanta_apply_app_code_generation)
  foreach(target
      orvanta orvanta_app orvanta_ui orvanta_ui_logic orvanta_dialogs orvanta_dialog_logic orvanta_views
      orvanta_view_logic orvanta_capture orvanta_connection orvanta_os orvanta_report orvanta_theme orvanta_settings
      orvanta_settings_wx)
    if(TARGET ${target})
      orvanta_app_code_generation(${target})
    endif()
  endforeach()
endfunction()
