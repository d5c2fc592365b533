# Writes the list of the examples' scenarios the page offers to check with
# (-DSOURCE=examples folder -DOUTPUT=scenarios.json): ["blink.yaml", ...].
file(GLOB scenarios RELATIVE ${SOURCE} ${SOURCE}/*.yaml)
list(SORT scenarios)
set(entries)
foreach(s IN LISTS scenarios)
  list(APPEND entries "  \"${s}\"")
endforeach()
list(JOIN entries ",\n" body)
file(WRITE ${OUTPUT}.new "[\n${body}\n]\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
