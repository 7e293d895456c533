#!/usr/bin/env bash
# The cross-thread tests again under ThreadSanitizer: platform callbacks arrive on Java threads
# while the game thread drains the bridge's queues; finished sounds are reported from the mixer's
# thread to the game thread; input is queued from the window's threads, console lines, file reads
# and stored settings come from any thread (the settings are written on a thread of their own);
# pictures are decoded on workers ahead of their upload.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${VELMORA_TSAN_BUILD_DIR:-$root/build/tsan}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON \
  -DVELMORA_SANITIZE=thread -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$build" -j "${VELMORA_JOBS:-$(nproc)}" --target platform_tests engine_tests framework_tests sounds text_assets

# The VM's own threads are not instrumented; what it does inside itself is not ours to report.
# It also uses SIGSEGV for its own checks.
suppressions="$build/tsan-jvm.supp"
printf 'called_from_lib:libjvm.so\n' >"$suppressions"
export TSAN_OPTIONS="handle_segv=0:halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions"
"$build/tests/platform_tests" --gtest_filter='JniAboutTest.TextsFromManyThreadsArriveOnceAndInOrder:JniSupportTest.ForeignThreadsAreAttachedOnFirstUse'
threaded='^(AudioEngine|MusicManager)|^InputQueue\.|^Console\.|^AssetFiles\.ReadsBytesAsStoredFromAnyThread$'
threaded+='|^SettingsStoreTest\.(ValuesSetFromManyThreadsAreAllStored|AStoreReturnsBeforeTheDiskAnswersAndTheWritesKeepTheirOrder)$'
threaded+='|^PictureDecoderTest\.|^RendererTest\.APrefetchedPictureIsThereAtOnceAndUploadedOnceItsPixelsArrive$'
(cd "$build" && ctest --output-on-failure -R "$threaded")
