// The unpacker against memcpy of the same bytes, measured together in one run
// on two of the game's own packed pictures, as the build packed them: the help
// panel (230x234), and the picture whose packed stream is the largest, the
// hardest for the unpacker; and the unpacker's portable form on the help
// panel, for machines without wide vectors. The run ends by printing each
// ratio of times.
//   build/default/bench/unpack_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>

#include "images/catalogue.h"
#include "images/image.h"
#include "images/plain_format.h"
#include "images/unpack.h"
#include "platform/common/resource_table.h"
#include "tools/packer/packer.h"

namespace {

struct Picture {
  std::string name;
  Bytes packed;
  Bytes plain;  // the reference: the stream unpacked one byte at a time, as the format defines it
};

Picture Make(std::string name, const BYTE* bytes, std::size_t size) {
  Bytes packed(bytes, bytes + size);
  Bytes plain = UnpackByteAtATime(packed).value_or(Bytes{});
  return {std::move(name), std::move(packed), std::move(plain)};
}

const Picture& HelpPanel() {
  static const Picture picture = [] {
    HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(HelpPanelImageId), L"DBB");
    return Make("help panel", reinterpret_cast<const BYTE*>(LoadResource(nullptr, resource)),
                SizeofResource(nullptr, resource));
  }();
  return picture;
}

// Among the image resources, the packed ones are those that are not plain images.
const Picture& LargestPacked() {
  static const Picture picture = [] {
    const ResourceEntry* largest = nullptr;
    for (const ResourceEntry& entry : ProgramResources.resources) {
      const bool image = entry.type.text != nullptr && std::wcscmp(entry.type.text, L"DBB") == 0;
      if (!image || IsPlainImage(entry.data, entry.size)) continue;
      if (largest == nullptr || entry.size > largest->size) largest = &entry;
    }
    if (largest == nullptr) return Picture{};
    return Make("largest packed picture, id " + std::to_string(largest->name.number), largest->data, largest->size);
  }();
  return picture;
}

std::uint8_t Destination[UnpackBufferSize];

template <std::size_t (*UnpackWith)(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t)>
void Unpack(benchmark::State& state, const Picture* picture) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(UnpackWith(picture->packed.data(), picture->packed.size(), Destination, sizeof Destination));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(picture->plain.size()));
  if (std::memcmp(Destination, picture->plain.data(), picture->plain.size()) != 0) {
    state.SkipWithError("unpacked bytes differ");
  }
}

void Memcpy(benchmark::State& state, const Picture* picture) {
  for (auto _ : state) {
    std::memcpy(Destination, picture->plain.data(), picture->plain.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(picture->plain.size()));
}

void UnpackByteAtATimeBench(benchmark::State& state, const Picture* picture) {
  for (auto _ : state) benchmark::DoNotOptimize(UnpackByteAtATime(picture->packed));
}

// Keeps each benchmark's fastest repetition, in CPU time, as it prints it.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
        nanoseconds_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("Panel", HelpPanel());
    Ratio("Largest", LargestPacked());
    Ratio("Panel", HelpPanel(), "Portable");
  }

 private:
  void Ratio(const std::string& key, const Picture& picture, const std::string& form = "") {
    const auto unpack = nanoseconds_.find("Unpack" + form + key), copy = nanoseconds_.find("Memcpy" + key);
    if (unpack == nanoseconds_.end() || copy == nanoseconds_.end() || copy->second <= 0) return;
    std::printf("%s: %zu bytes packed to %zu; UnpackImage%s takes %.2f times memcpy of the %zu bytes\n",
                picture.name.c_str(), picture.plain.size(), picture.packed.size(), form.c_str(),
                unpack->second / copy->second, picture.plain.size());
  }

  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  if (HelpPanel().plain.size() != 8 + 230 * 234 * 4) {
    std::fprintf(stderr, "the help panel's resource is not a packed 230x234 picture\n");
    return 1;
  }
  if (LargestPacked().plain.empty()) {
    std::fprintf(stderr, "no packed picture among the resources unpacks\n");
    return 1;
  }
  // Each unpacker run beside its memcpy, so that both see the same machine.
  // On a shared machine a repetition is only ever slowed by the others, so
  // each side counts its fastest of several, in CPU time.
  const auto fastest = [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); };
  for (benchmark::internal::Benchmark* run :
       {benchmark::RegisterBenchmark("UnpackPanel", Unpack<UnpackImage>, &HelpPanel()),
        benchmark::RegisterBenchmark("MemcpyPanel", Memcpy, &HelpPanel()),
        benchmark::RegisterBenchmark("UnpackLargest", Unpack<UnpackImage>, &LargestPacked()),
        benchmark::RegisterBenchmark("MemcpyLargest", Memcpy, &LargestPacked()),
        benchmark::RegisterBenchmark("UnpackPortablePanel", Unpack<UnpackImagePortable>, &HelpPanel())}) {
    run->Repetitions(7)->ComputeStatistics("min", fastest)->DisplayAggregatesOnly(true);
  }
  benchmark::RegisterBenchmark("UnpackPanelByteAtATime", UnpackByteAtATimeBench, &HelpPanel());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
