// Matrices at order 256 in Extended (long double), one thread, against Eigen in the same run:
// - ReseniSoustavyLinearnichRovnic against Eigen's PartialPivLU (factor and solve);
// - InverzniMatice against Eigen's inverse() (which factors with PartialPivLU);
// - NasobeniMatic against Eigen's matrix product.
// Every iteration of the solver copies its inputs back first (the routine overwrites them); the copy
// of 65536 values is a small part of the time.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <random>
#include <vector>

#include "lomaunit/numerics/UmeMath.h"

namespace {

using Matrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
using Vector = Eigen::Matrix<long double, Eigen::Dynamic, 1>;
constexpr int N = 256;

// A well-conditioned random matrix (diagonally dominant), column by column.
std::vector<long double> RandomMatrix(unsigned ASeed) {
  std::mt19937_64 Gen(ASeed);
  std::uniform_real_distribution<double> Dist(-1, 1);
  std::vector<long double> V(N * N);
  for (int J = 0; J < N; ++J)
    for (int I = 0; I < N; ++I) V[J * N + I] = Dist(Gen) + (I == J ? N : 0);
  return V;
}

std::vector<loma::TPackedExtended> Packed(const std::vector<long double>& AValues) {
  return {AValues.begin(), AValues.end()};
}

Matrix ToEigen(const std::vector<long double>& AValues, int ARows, int ACols) {
  Matrix M(ARows, ACols);
  for (int J = 0; J < ACols; ++J)
    for (int I = 0; I < ARows; ++I) M(I, J) = AValues[J * ARows + I];
  return M;
}

void Solve_Loma(benchmark::State& AState) {
  const auto A0 = Packed(RandomMatrix(1));
  const auto BV = RandomMatrix(2);
  const auto B0 = Packed(std::vector<long double>(BV.begin(), BV.begin() + N));
  auto A = A0;
  auto B = B0;
  loma::TPackedExtended* X = nullptr;
  for (auto _ : AState) {
    A = A0;
    B = B0;
    loma::ReseniSoustavyLinearnichRovnic(N, A.data(), B.data(), X);
    benchmark::DoNotOptimize(X);
  }
  loma::FreeExtendedBlock(X);
}

void Solve_EigenPartialPivLU(benchmark::State& AState) {
  const Matrix A = ToEigen(RandomMatrix(1), N, N);
  const auto BV = RandomMatrix(2);
  Vector B(N);
  for (int I = 0; I < N; ++I) B(I) = BV[I];
  for (auto _ : AState) {
    Eigen::PartialPivLU<Matrix> LU(A);
    Vector X = LU.solve(B);
    benchmark::DoNotOptimize(X.data());
  }
}

void Inverse_Loma(benchmark::State& AState) {
  const auto A = Packed(RandomMatrix(3));
  loma::TPackedExtended* R = nullptr;
  for (auto _ : AState) {
    loma::InverzniMatice(N, A.data(), R);
    benchmark::DoNotOptimize(R);
  }
  loma::FreeExtendedBlock(R);
}

void Inverse_Eigen(benchmark::State& AState) {
  const Matrix A = ToEigen(RandomMatrix(3), N, N);
  for (auto _ : AState) {
    Matrix R = A.inverse();
    benchmark::DoNotOptimize(R.data());
  }
}

void Multiply_Loma(benchmark::State& AState) {
  const auto A = Packed(RandomMatrix(4));
  const auto B = Packed(RandomMatrix(5));
  loma::TPackedExtended* C = nullptr;
  for (auto _ : AState) {
    loma::NasobeniMatic(N, N, N, A.data(), B.data(), C);
    benchmark::DoNotOptimize(C);
  }
  loma::FreeExtendedBlock(C);
}

void Multiply_Eigen(benchmark::State& AState) {
  const Matrix A = ToEigen(RandomMatrix(4), N, N);
  const Matrix B = ToEigen(RandomMatrix(5), N, N);
  Matrix C(N, N);
  for (auto _ : AState) {
    C.noalias() = A * B;
    benchmark::DoNotOptimize(C.data());
  }
}

}  // namespace

BENCHMARK(Solve_Loma)->Unit(benchmark::kMillisecond);
BENCHMARK(Solve_EigenPartialPivLU)->Unit(benchmark::kMillisecond);
BENCHMARK(Inverse_Loma)->Unit(benchmark::kMillisecond);
BENCHMARK(Inverse_Eigen)->Unit(benchmark::kMillisecond);
BENCHMARK(Multiply_Loma)->Unit(benchmark::kMillisecond);
BENCHMARK(Multiply_Eigen)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
