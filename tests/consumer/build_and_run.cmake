# Installs the core's development component into a scratch prefix, builds the consumer program
# against it and runs it. Variables: BUILD_DIR (the project's build), SOURCE_DIR (this folder),
# WORK_DIR (scratch), LIB_DIR (the library folder under the prefix); for a cross build TOOLCHAIN
# (its toolchain file), EMULATOR (what runs its programs) and SUFFIX (".exe").
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component Development
                        --prefix ${WORK_DIR}/prefix
                COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build
                        -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
                        -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
                        # A cross build looks for packages only under its system's root.
                        -DTarvoCore_DIR=${WORK_DIR}/prefix/${LIB_DIR}/cmake/TarvoCore
                COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build COMMAND_ERROR_IS_FATAL ANY
                OUTPUT_QUIET)
execute_process(COMMAND ${EMULATOR} ${WORK_DIR}/build/core_consumer${SUFFIX} COMMAND_ERROR_IS_FATAL ANY)
