# One place for what every target of our own shares: the include root and warnings as errors.
# Third-party headers come in as system headers, so their warnings never stop our build.

add_library(tolvane_warnings INTERFACE)
target_compile_options(tolvane_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Wnull-dereference -Wdouble-promotion
  -Werror)

# tolvane_target(<target>): the include root is the project root, so includes
# name their layer: #include "rules/board.h".
function(tolvane_target target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE tolvane_warnings)
endfunction()
