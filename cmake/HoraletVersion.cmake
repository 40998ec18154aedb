# The program's one version, from project(): a generated header for the sources and the resources
# of both editions (target horalet_version), and the four numbers of the Windows version fields.
foreach(part MAJOR MINOR PATCH TWEAK)
    # Missing parts count as 0, as in the version resource's four numbers.
    set(HORALET_VERSION_${part} "${PROJECT_VERSION_${part}}")
    if(HORALET_VERSION_${part} STREQUAL "")
        set(HORALET_VERSION_${part} 0)
    endif()
endforeach()
set(HORALET_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/HoraletVersion.h.in
               ${HORALET_GENERATED_DIR}/HoraletVersion.h @ONLY)
add_library(horalet_version INTERFACE)
target_include_directories(horalet_version INTERFACE ${HORALET_GENERATED_DIR})
