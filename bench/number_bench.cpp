// The text of reals and the number grammars against the standard library's
// conversions, on the same values.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "console/numbers/integer_token.h"
#include "console/numbers/real_text.h"
#include "console/numbers/real_token.h"

namespace {

// About 10,000 doubles of varied magnitude and sign, the same in every run:
// matrix-like values, small fractions, and large and tiny magnitudes.
const std::vector<double>& Doubles() {
  // Built once, on the first call, and kept for the rest of the run; later calls only return the
  // reference, so each benchmark walks the same vector.
  static const std::vector<double> values = [] {
    // The standard fixes this engine's sequence for a given seed but not the distributions'
    // algorithms, so another standard library may yield other values.
    std::mt19937 generator(2026);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 20);
    std::vector<double> doubles;
    for (int i = 0; i < 10000; ++i) {
      // The exponent is a whole number from -12 to 20: a mantissa of -2.5 with exponent 3 gives
      // -2500.
      doubles.push_back(mantissa(generator) * std::pow(10.0, exponent(generator)));
    }
    return doubles;
  }();
  return values;
}

// The shortest text of each double: what a user might type.
const std::vector<std::string>& RealTokens() {
  static const std::vector<std::string> tokens = [] {
    std::vector<std::string> texts;
    for (double value : Doubles()) {
      // The shortest round-trip form of a double takes at most 24 characters, as in
      // -2.2250738585072014e-308, so 32 are enough.
      char text[32];
      const auto result = std::to_chars(text, text + sizeof text, value);
      // to_chars writes no terminating null; the end of the text is result.ptr.
      texts.emplace_back(text, result.ptr);
    }
    return texts;
  }();
  return tokens;
}

// Decimal texts of signed 64-bit values, spread over short and long lengths by a random shift.
const std::vector<std::string>& IntegerTokens() {
  static const std::vector<std::string> tokens = [] {
    std::mt19937_64 generator(2026);
    std::vector<std::string> texts;
    for (int i = 0; i < 10000; ++i) {
      // The right shift keeps the sign and drops 0 to 63 low bits: a shift of 60 leaves -8 to 7,
      // and one of 63 leaves 0 or -1.
      const auto value = static_cast<std::int64_t>(generator()) >> (generator() % 64);
      texts.push_back(std::to_string(value));
    }
    return texts;
  }();
  return tokens;
}

void BM_WriteReal(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : Doubles()) benchmark::DoNotOptimize(matice::FormatReal(value, 6, 2));
  }
  // Counts one item per number, so the reported rate is numbers per second, not passes over the
  // vector.
  state.SetItemsProcessed(state.iterations() * Doubles().size());
}
BENCHMARK(BM_WriteReal);

void BM_ToCharsFixed2(benchmark::State& state) {
  // Even the largest double has 309 digits before the point, so sign, point and two decimals still
  // fit.
  char text[400];
  for (auto _ : state) {
    for (double value : Doubles()) {
      const auto result =
          std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
      // Building a string puts its cost in the timing, as FormatReal also yields one; no padding
      // to width 6 is done here.
      benchmark::DoNotOptimize(std::string(text, result.ptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * Doubles().size());
}
BENCHMARK(BM_ToCharsFixed2);

void BM_Snprintf(benchmark::State& state) {
  char text[400];
  for (auto _ : state) {
    for (double value : Doubles()) {
      // Same width and decimals as the FormatReal call, but the text stays in the buffer and no
      // string is made.
      std::snprintf(text, sizeof text, "%6.2f", value);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * Doubles().size());
}
BENCHMARK(BM_Snprintf);

void BM_ParseRealToken(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& token : RealTokens()) {
      benchmark::DoNotOptimize(matice::ParseRealToken(token));
    }
  }
  state.SetItemsProcessed(state.iterations() * RealTokens().size());
}
BENCHMARK(BM_ParseRealToken);

void BM_FromCharsDouble(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& token : RealTokens()) {
      double value = 0;
      // The result code can be ignored because to_chars wrote each token from a double.
      std::from_chars(token.data(), token.data() + token.size(), value);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * RealTokens().size());
}
BENCHMARK(BM_FromCharsDouble);

void BM_Strtod(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& token : RealTokens()) {
      // strtod finds the end of its input by the terminating null, hence c_str() instead of a
      // pointer range.
      benchmark::DoNotOptimize(std::strtod(token.c_str(), nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * RealTokens().size());
}
BENCHMARK(BM_Strtod);

void BM_ParseIntegerToken(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& token : IntegerTokens()) {
      benchmark::DoNotOptimize(matice::ParseIntegerToken(token));
    }
  }
  state.SetItemsProcessed(state.iterations() * IntegerTokens().size());
}
BENCHMARK(BM_ParseIntegerToken);

void BM_FromCharsInt64(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& token : IntegerTokens()) {
      std::int64_t value = 0;
      // Each token was printed from an int64, so none is out of range.
      std::from_chars(token.data(), token.data() + token.size(), value);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * IntegerTokens().size());
}
BENCHMARK(BM_FromCharsInt64);

}  // namespace
