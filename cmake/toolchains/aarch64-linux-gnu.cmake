# Cross build for 64-bit ARM (Debian arm64) on an x86-64 Debian: the GNU cross compiler, Debian's
# multiarch Qt for arm64 (qt6-base-dev:arm64), and Qt's host tools (moc, rcc) from the native Qt.
# Programs and tests run under qemu-user. Used by scripts/test-cross.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(QUANTARO_TARGET_TRIPLET aarch64-linux-gnu)
set(QUANTARO_TARGET_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
