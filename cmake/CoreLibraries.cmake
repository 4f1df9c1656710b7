# The shared code without Qt: the rules and everything both front ends do alike. Included by the
# game's build and by the Qt-free build of the core tests (tests/libcxx), which proves that nothing
# here needs Qt.

# The game core: rules and model.
file(GLOB PARZELLA_GAME_SOURCES CONFIGURE_DEPENDS ${PARZELLA_ROOT}/src/game/*.cpp ${PARZELLA_ROOT}/src/game/*.h)
add_library(parzella_game STATIC ${PARZELLA_GAME_SOURCES})
target_include_directories(parzella_game PUBLIC ${PARZELLA_ROOT}/src)
set_target_properties(parzella_game PROPERTIES AUTOMOC OFF)

# The best scores, the store interface and the reading of stored values.
file(GLOB PARZELLA_RECORDS_SOURCES CONFIGURE_DEPENDS ${PARZELLA_ROOT}/src/core/records/*.cpp ${PARZELLA_ROOT}/src/core/records/*.h)
add_library(parzella_records STATIC ${PARZELLA_RECORDS_SOURCES})
target_include_directories(parzella_records PUBLIC ${PARZELLA_ROOT}/src)
set_target_properties(parzella_records PROPERTIES AUTOMOC OFF)
