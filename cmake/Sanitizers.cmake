# Applies ORVANTA_SANITIZE (for example "address,undefined" or "thread") to every
# target of the build, compiler and linker alike.
if(ORVANTA_SANITIZE)
  add_compile_options(-fsanitize=${ORVANTA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${ORVANTA_SANITIZE})
endif()
