// The unpacker against memcpy of the same bytes, on the game's own help panel
// (230x234, packed by the build): the run ends by printing the ratio of their
// times, measured together.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "images/image.h"
#include "images/unpack.h"
#include "tools/packer/packer.h"
#include "images/catalogue.h"

namespace {

const Bytes& Packed() {
  static const Bytes packed = [] {
    HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(HelpPanelImageId), L"DBB");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(LoadResource(nullptr, resource));
    return Bytes(bytes, bytes + SizeofResource(nullptr, resource));
  }();
  return packed;
}

// The reference: the stream unpacked one byte at a time, as the format defines it.
const Bytes& Plain() {
  static const Bytes plain = UnpackByteAtATime(Packed()).value_or(Bytes{});
  return plain;
}

std::uint8_t Destination[UnpackBufferSize];

void UnpackPanel(benchmark::State& state) {
  const Bytes& packed = Packed();
  for (auto _ : state) {
    benchmark::DoNotOptimize(UnpackImage(packed.data(), packed.size(), Destination, sizeof Destination));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Plain().size()));
  if (std::memcmp(Destination, Plain().data(), Plain().size()) != 0) state.SkipWithError("unpacked bytes differ");
}
BENCHMARK(UnpackPanel);

void MemcpyPanel(benchmark::State& state) {
  const Bytes& plain = Plain();
  for (auto _ : state) {
    std::memcpy(Destination, plain.data(), plain.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(plain.size()));
}
BENCHMARK(MemcpyPanel);

void UnpackPanelByteAtATime(benchmark::State& state) {
  const Bytes& packed = Packed();
  for (auto _ : state) benchmark::DoNotOptimize(UnpackByteAtATime(packed));
}
BENCHMARK(UnpackPanelByteAtATime);

// Keeps each run's time per iteration as it prints it.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto unpack = nanoseconds_.find("UnpackPanel"), copy = nanoseconds_.find("MemcpyPanel");
    if (unpack != nanoseconds_.end() && copy != nanoseconds_.end() && copy->second > 0) {
      std::printf("Panel 230x234: %zu bytes packed to %zu; UnpackImage takes %.2f times memcpy of the %zu bytes\n",
                  Plain().size(), Packed().size(), unpack->second / copy->second, Plain().size());
    }
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  if (Plain().size() != 8 + 230 * 234 * 4) {
    std::fprintf(stderr, "the help panel's resource is not a packed 230x234 picture\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
