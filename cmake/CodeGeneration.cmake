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
  set_property(TARGET ${target} PROPERTY ORVANTA_BASELINE TRUE)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|x64)$" AND NOT MSVC)
    target_compile_options(${target} PRIVATE -march=x86-64 -mtune=generic)
  endif()
endfunction()

# The program and every library of ours linked into it, collected from the
# program's link libraries (directly or through another library of ours). The
# core libraries are shared with the tools and tests of the same build, which
# therefore need the same processor. Libraries built for the baseline keep it.
# Called once from the root, after every folder is added.
function(orvanta_apply_app_code_generation)
  if(NOT TARGET orvanta)
    return()
  endif()
  set(found orvanta)
  set(pending orvanta)
  while(pending)
    list(POP_FRONT pending target)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS libraries interface)
      if(NOT TARGET ${library})
        continue()
      endif()
      get_target_property(aliased ${library} ALIASED_TARGET)
      if(aliased)
        set(library ${aliased})
      endif()
      if(library IN_LIST found)
        continue()
      endif()
      get_target_property(imported ${library} IMPORTED)
      get_target_property(type ${library} TYPE)
      get_target_property(baseline ${library} ORVANTA_BASELINE)
      if(imported OR baseline OR type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      list(APPEND found ${library})
      list(APPEND pending ${library})
    endforeach()
  endwhile()
  foreach(target IN LISTS found)
    orvanta_app_code_generation(${target})
  endforeach()
endfunction()
