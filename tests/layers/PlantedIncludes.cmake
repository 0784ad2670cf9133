# cmake -DLAYERS=table -DCHECK=CheckLayers.cmake -DWORK=scratch-folder -P PlantedIncludes.cmake
# Plants an upward include in a small tree (platform/core including play, hero including menus) and
# expects the layer check to refuse both, naming the layers; the same tree without them passes.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/play/RunEnd.h "#pragma once\n")
file(WRITE ${WORK}/src/menus/MenuKeys.h "#pragma once\n")
file(WRITE ${WORK}/src/state/GameManager.h "#pragma once\n")
file(WRITE ${WORK}/src/hero/Fine.cpp "#include \"state/GameManager.h\"\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERS=${LAYERS} -DSRC=${WORK} -P ${CHECK}
                RESULT_VARIABLE clean_code OUTPUT_VARIABLE clean_out ERROR_VARIABLE clean_out)
if(NOT clean_code EQUAL 0)
  message(FATAL_ERROR "a tree whose includes point down was refused:\n${clean_out}")
endif()

file(WRITE ${WORK}/src/platform/core/Planted.cpp "#include \"play/RunEnd.h\"\n")
file(WRITE ${WORK}/src/hero/Planted.h "#pragma once\n#include \"menus/MenuKeys.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERS=${LAYERS} -DSRC=${WORK} -P ${CHECK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX REPLACE "[ \n]+" " " out "${out}")
if(code EQUAL 0)
  message(FATAL_ERROR "upward includes passed the layer check")
endif()
foreach(expected
        "layer rule: src/platform/core/Planted.cpp includes \"play/RunEnd.h\" of layer play (src/play), which layer platform_core (src/platform/core) does not link"
        "layer rule: src/hero/Planted.h includes \"menus/MenuKeys.h\" of layer menus (src/menus), which layer hero (src/hero) does not link")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not say: ${expected}\nit said: ${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
