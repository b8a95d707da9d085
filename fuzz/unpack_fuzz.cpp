// libFuzzer target for the unpacker: any bytes at all, as a packed resource.
// Beyond the sanitizers' watch on every read and write, each verdict of both
// forms of the unpacker (wide vectors where the machine has them, and the
// portable one) is checked: an accepted stream unpacks exactly as the
// byte-at-a-time definition, a refused one writes nothing, and every stream
// that keeps the rules is accepted.
#include <cstdlib>
#include <cstring>

#include "images/image.h"
#include "images/unpack.h"
#include "tools/packer/packer.h"

namespace {

// The destination holds this byte everywhere between inputs, so that a write
// by a refused stream shows.
constexpr std::uint8_t Untouched = 0xAB;
std::uint8_t Destination[UnpackBufferSize];
std::uint8_t Pristine[UnpackBufferSize];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::memset(Destination, Untouched, sizeof Destination);
  std::memset(Pristine, Untouched, sizeof Pristine);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> stream(data, size);
  const bool sound = static_cast<bool>(ValidateStream(stream, sizeof Destination));
  std::optional<Bytes> expected;  // worked out once, when a form accepts the stream
  int accepted = 0;
  for (const auto unpack : {UnpackImage, UnpackImagePortable}) {
    const std::size_t written = unpack(data, size, Destination, sizeof Destination);
    if (written != 0) {
      ++accepted;
      if (!expected) expected = UnpackByteAtATime(stream);
      if (!expected || expected->size() != written || std::memcmp(expected->data(), Destination, written) != 0) {
        std::abort();  // accepted, but unpacked otherwise than defined
      }
      std::memset(Destination, Untouched, written);
    } else if (std::memcmp(Destination, Pristine, sizeof Destination) != 0) {
      std::abort();  // refused, but wrote
    } else if (sound) {
      std::abort();  // a sound stream refused
    }
  }
  if (accepted == 1) std::abort();  // the two forms disagree
  return 0;
}
