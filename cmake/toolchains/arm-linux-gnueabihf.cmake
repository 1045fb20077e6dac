# Cross build for 32-bit ARM with hardware floating point (Debian armhf) on an x86-64 Debian: the
# GNU cross compiler, Debian's multiarch Qt for armhf (qt6-base-dev:armhf), and Qt's host tools
# (moc, rcc) from the native Qt. Programs and tests run under qemu-user. A 32-bit target has no
# 128-bit integer type, so the engine takes its portable path here. Used by scripts/test-cross.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(QUANTARO_TARGET_TRIPLET arm-linux-gnueabihf)
set(QUANTARO_TARGET_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
