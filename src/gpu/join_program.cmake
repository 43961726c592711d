# Joins the kernel sources below ROOT into the one OpenCL program, and writes it to TEXT.
# With BYTES it also writes that text as a list of numbers, for an array in C++.
# The text names its files relative to ROOT, so that it is the same in every checkout.

# Each of these builds on those before it. The entry points that follow them use only these, and their own file.
set(library types modes cmath hash image run lut color neighborhood tones resample texel_buffer blend transform)
list(TRANSFORM library REPLACE ".+" "gpu/kernels/\\0.cl")

file(GLOB operations RELATIVE ${ROOT} ${ROOT}/gpu/kernels/*.cl)
# What several effects share is in shaders/common/.
file(GLOB common RELATIVE ${ROOT} ${ROOT}/shaders/common/*.cl)
file(GLOB effects RELATIVE ${ROOT} ${ROOT}/shaders/shared/*.cl)
set(files ${library} ${operations} ${common} ${effects})
list(REMOVE_DUPLICATES files)

set(program "")
foreach(file IN LISTS files)
  file(READ ${ROOT}/${file} text)
  string(APPEND program "#line 1 \"${file}\"\n${text}\n")
endforeach()
file(WRITE ${TEXT} "${program}")

if(BYTES)
  string(HEX "${program}" digits)
  string(REGEX REPLACE "(..)" "0x\\1," numbers "${digits}")
  file(WRITE ${BYTES} "${numbers}\n")
endif()
