# The pixel rules decide wide strokes exactly in 128-bit integers and fill
# rows four pixels at a time in vector lanes: GCC's and Clang's __int128 and
# vector_size extensions. A compiler without them is told so here, not by an
# error deep inside the pixel rules.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
  __extension__ typedef __int128 Wide;
  typedef unsigned Quad __attribute__((vector_size(16)));
  int main() {
    Wide w = Wide(1) << 100;
    Quad q = {1, 2, 3, 4};
    q = q + q;
    return int(w >> 100) + int(q[3]) - 9;
  }
]=] VANTREL_HAS_WIDE_AND_VECTOR_EXTENSIONS)
if(NOT VANTREL_HAS_WIDE_AND_VECTOR_EXTENSIONS)
  message(FATAL_ERROR "Vantrel needs a compiler with GCC's __int128 and vector_size extensions (GCC or Clang)")
endif()
