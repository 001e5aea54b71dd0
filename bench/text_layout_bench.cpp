// Laying out 1,000 labels in five languages, wrapped and best-fitted in their boxes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/text_layout.h"

namespace {
// Builds the labels once, then times laying all of them out in a 200 by 60 box with wrapping and
// best fit on.
void BM_LayoutLabels(benchmark::State& state) {
  const std::vector<std::string> base = {"Carriage arrived at the village with goods for sale",
                                         "貿易路線已經建立，馬車正在出發",
                                         "贸易路线已经建立，马车正在出发",
                                         "キャラバンが村に到着しました",
                                         "마차가 마을에 도착했습니다",
                                         "<color=#FFCC00>Gold</color> +1,250 <b>bonus</b>"};
  std::vector<std::string> labels;
  // The appended number makes each label's text different from the others.
  for (int i = 0; i < 1000; ++i) labels.push_back(base[i % base.size()] + " " + std::to_string(i));
  engine::TextSettings s;
  s.wrap = true;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 32;
  // One layout ahead of the loop keeps first-use costs out of the timing.
  engine::TextLayouter::layout("warm up", s, 200, 60);
  for (auto _ : state) {
    float total = 0;
    for (const std::string& l : labels) total += engine::TextLayouter::layout(l, s, 200, 60).height;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_LayoutLabels)->Unit(benchmark::kMillisecond);
}  // namespace
