# Writes a C++ source file that holds the application icon's PNG files as byte
# arrays, so the program needs no installed image files.
#   cmake -DOUTPUT=<file.cpp> -DINPUTS=<png;png;...> -P EmbedIcons.cmake
cmake_minimum_required(VERSION 3.25)

set(body "// Generated from resources/icons by resources/EmbedIcons.cmake. Do not edit.\n\n")
string(APPEND body "#include \"ui/AppIconData.h\"\n\nnamespace Orvanta {\nnamespace {\n\n")
set(table "")
set(index 0)
foreach(input IN LISTS INPUTS)
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR byteCount "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND body "const unsigned char image${index}[${byteCount}] = {\n    ${bytes}\n};\n\n")
  string(APPEND table "    {image${index}, sizeof(image${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "const EmbeddedImage images[] = {\n${table}};\n\n}  // namespace\n\n")
string(APPEND body "const EmbeddedImage* AppIconImages(std::size_t& count)\n{\n")
string(APPEND body "    count = sizeof(images) / sizeof(images[0]);\n    return images;\n}\n\n}  // namespace Orvanta\n")

# Rewrite only on change, so dependants don't rebuild for nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL body)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${body}")
