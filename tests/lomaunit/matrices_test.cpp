#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "ExpectError.h"
#include "lomaunit/numerics/UmeMath.h"

using namespace loma;

namespace {

using TValues = std::vector<Extended>;

// A flat block owned by the test, released with the library's release operation.
struct TBlock {
  TPackedExtended* P = nullptr;
  TBlock() = default;
  explicit TBlock(const TValues& AValues) : P(AllocExtendedBlock(static_cast<Integer>(AValues.size()))) {
    for (std::size_t I = 0; I < AValues.size(); ++I) P[I] = AValues[I];
  }
  ~TBlock() { FreeExtendedBlock(P); }
  TBlock(const TBlock&) = delete;
  TBlock& operator=(const TBlock&) = delete;
  TValues Values(std::size_t ACount) const {
    TValues R(ACount);
    for (std::size_t I = 0; I < ACount; ++I) R[I] = P[I];
    return R;
  }
};

bool SameBits(const TValues& AA, const TValues& AB) {
  if (AA.size() != AB.size()) return false;
  for (std::size_t I = 0; I < AA.size(); ++I)
    if (!vcl::SameExtended(AA[I], AB[I])) return false;
  return true;
}

// ----- the operations step by step, as plain loops over A(i, j) = A[(j - 1) n + i - 1] -----

struct TReference {
  static Extended& At(TValues& AA, int AN, int AI, int AJ) { return AA[(AJ - 1) * AN + AI - 1]; }

  // Returns false at a zero pivot (run-time error 251).
  static bool Solve(int AN, TValues& AA, TValues& AB, TValues& AX) {
    for (int K = 1; K <= AN - 1; ++K) {
      int P = K;
      for (int I = K + 1; I <= AN; ++I)
        if (std::fabs(At(AA, AN, I, K)) > std::fabs(At(AA, AN, K, K))) P = I;
      if (P != K) {
        for (int J = K; J <= AN; ++J) std::swap(At(AA, AN, K, J), At(AA, AN, P, J));
        std::swap(AB[K - 1], AB[P - 1]);
      }
      if (At(AA, AN, K, K) == 0) return false;
      for (int I = K + 1; I <= AN; ++I) {
        const Extended F = At(AA, AN, I, K) / At(AA, AN, K, K);
        for (int J = K + 1; J <= AN; ++J) At(AA, AN, I, J) = At(AA, AN, I, J) - F * At(AA, AN, K, J);
        AB[I - 1] = AB[I - 1] - F * AB[K - 1];
      }
    }
    AX.assign(AN, 0);
    for (int I = AN; I >= 1; --I) {
      Extended S = AB[I - 1];
      for (int J = AN; J >= I + 1; --J) S = S - At(AA, AN, I, J) * AX[J - 1];
      AX[I - 1] = S / At(AA, AN, I, I);
    }
    return true;
  }

  static bool Inverse(int AN, TValues AW, TValues& AR) {
    AR.assign(AN * AN, 0);
    for (int I = 1; I <= AN; ++I) At(AR, AN, I, I) = 1;
    for (int K = 1; K <= AN; ++K) {
      if (At(AW, AN, K, K) == 0) {
        int I = K + 1;
        while (I <= AN && At(AW, AN, I, K) == 0) ++I;
        if (I > AN) return false;
        for (int J = 1; J <= AN; ++J) {
          At(AW, AN, K, J) = At(AW, AN, K, J) + At(AW, AN, I, J);
          At(AR, AN, K, J) = At(AR, AN, K, J) + At(AR, AN, I, J);
        }
      }
      const Extended D = At(AW, AN, K, K);
      for (int J = 1; J <= AN; ++J) {
        At(AW, AN, K, J) = At(AW, AN, K, J) / D;
        At(AR, AN, K, J) = At(AR, AN, K, J) / D;
      }
      for (int I = 1; I <= AN; ++I) {
        if (I == K) continue;
        const Extended F = At(AW, AN, I, K);
        for (int J = 1; J <= AN; ++J) {
          At(AW, AN, I, J) = At(AW, AN, I, J) - F * At(AW, AN, K, J);
          At(AR, AN, I, J) = At(AR, AN, I, J) - F * At(AR, AN, K, J);
        }
      }
    }
    return true;
  }

  static TValues Multiply(int AM, int AP, int AQ, TValues AA, TValues AB) {
    TValues C(AM * AQ);
    for (int I = 1; I <= AM; ++I)
      for (int J = 1; J <= AQ; ++J) {
        At(C, AM, I, J) = 0;
        for (int K = 1; K <= AP; ++K) At(C, AM, I, J) = At(C, AM, I, J) + At(AA, AM, I, K) * At(AB, AP, K, J);
      }
    return C;
  }
};

// Random matrices: small integers with many zeros (row exchanges, row additions, signed zeros), or
// reals of both signs over a wide range of magnitudes.
TValues RandomValues(std::mt19937_64& AGen, std::size_t ACount, bool AIntegers, unsigned AZeroIn = 3) {
  TValues V(ACount);
  for (Extended& X : V) {
    if (AIntegers) {
      X = static_cast<Extended>(static_cast<int>(AGen() % 7) - 3);
      if (AGen() % AZeroIn != 0) X = 0;
    } else {
      X = std::ldexp(static_cast<Extended>(AGen() % 2000000) / 1000000 - 1, static_cast<int>(AGen() % 20) - 10);
    }
  }
  return V;
}

// The floating-point errors the steps raise, by the flags they leave.
enum TFloatError { feNone = 0, feInvalid = FE_INVALID, feZeroDivide = FE_DIVBYZERO, feOverflow = FE_OVERFLOW };

template <class F>
int FlagsOfSteps(F&& ASteps) {
  std::feclearexcept(FE_ALL_EXCEPT);
  ASteps();
  const int Raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  std::feclearexcept(FE_ALL_EXCEPT);
  return Raised;
}

template <class F>
TFloatError ErrorOfCall(F&& ACall) {
  try {
    ACall();
  } catch (const vcl::EInvalidOp&) {
    return feInvalid;
  } catch (const vcl::EZeroDivide&) {
    return feZeroDivide;
  } catch (const vcl::EOverflow&) {
    return feOverflow;
  }
  return feNone;
}

TEST(Matrices, SolverMatchesTheStepsBitForBit) {
  std::mt19937_64 Gen(7);
  int Solved = 0, Refused = 0, FloatErrors = 0;
  for (int Round = 0; Round < 600; ++Round) {
    const int N = 1 + static_cast<int>(Gen() % 24);
    // Reals, integers with a few zeros, or sparse integers (zero pivots at any step).
    const TValues A0 = RandomValues(Gen, static_cast<std::size_t>(N * N), Round % 3 != 0, Round % 3 == 1 ? 4 : 2);
    const TValues B0 = RandomValues(Gen, static_cast<std::size_t>(N), false);
    TValues RA = A0, RB = B0, RX;
    bool RefOk = false;
    const int RefFlags = FlagsOfSteps([&] { RefOk = TReference::Solve(N, RA, RB, RX); });
    // Whatever fails in the plain steps (a zero last pivot) the library reports as an error too.
    TBlock A(A0), B(B0);
    TPackedExtended* X = nullptr;
    bool Ok = true, FloatError = false;
    try {
      ReseniSoustavyLinearnichRovnic(N, A.P, B.P, X);
    } catch (const vcl::ERunError& E) {
      EXPECT_EQ(E.ErrorCode(), 251);
      Ok = false;
    } catch (const vcl::EMathError&) {
      FloatError = true;
    }
    TBlock XOwner;
    XOwner.P = X;
    EXPECT_EQ(FloatError, RefFlags != 0) << "N " << N;
    if (FloatError || RefFlags) {
      ++FloatErrors;
      continue;
    }
    ASSERT_EQ(Ok, RefOk) << "N " << N;
    EXPECT_TRUE(SameBits(A.Values(N * N), RA)) << "A, N " << N;
    EXPECT_TRUE(SameBits(B.Values(N), RB)) << "B, N " << N;
    if (Ok) {
      EXPECT_TRUE(SameBits(XOwner.Values(N), RX)) << "X, N " << N;
      ++Solved;
    } else {
      ++Refused;
    }
  }
  EXPECT_GT(Solved, 100);
  EXPECT_GT(Refused, 5);
  EXPECT_GT(FloatErrors, 0);  // zero last pivots occur among the cases
}

TEST(Matrices, InversionMatchesTheStepsBitForBit) {
  std::mt19937_64 Gen(11);
  int Inverted = 0, Refused = 0, NegativeZeros = 0;
  for (int Round = 0; Round < 300; ++Round) {
    const int N = 1 + static_cast<int>(Gen() % 20);
    TValues A0 = RandomValues(Gen, static_cast<std::size_t>(N * N), Round % 2 == 0, Round % 4 == 0 ? 2 : 4);
    if (Round % 5 == 1) {
      // Lower triangular with a non-zero diagonal of both signs: the zeros of the inverse above the
      // diagonal carry the signs of the steps.
      for (int J = 0; J < N; ++J)
        for (int I = 0; I < N; ++I) {
          Extended& V = A0[static_cast<std::size_t>(J * N + I)];
          if (I < J) V = 0;
          if (I == J) V = (Gen() % 2 ? 1 : -1) * static_cast<Extended>(1 + Gen() % 5);
        }
    }
    TValues RR;
    bool RefOk = false;
    const int RefFlags = FlagsOfSteps([&] { RefOk = TReference::Inverse(N, A0, RR); });
    TBlock A(A0);
    TPackedExtended* R = nullptr;
    bool Ok = true, FloatError = false;
    try {
      InverzniMatice(N, A.P, R);
    } catch (const vcl::ERunError& E) {
      EXPECT_EQ(E.ErrorCode(), 251);
      Ok = false;
    } catch (const vcl::EMathError&) {
      FloatError = true;
    }
    TBlock ROwner;
    ROwner.P = R;
    EXPECT_EQ(FloatError, RefFlags != 0) << "N " << N;
    if (FloatError || RefFlags) continue;
    ASSERT_EQ(Ok, RefOk) << "N " << N;
    EXPECT_TRUE(SameBits(A.Values(N * N), A0));  // A unchanged
    if (!Ok) {
      ++Refused;
      continue;
    }
    ++Inverted;
    const TValues Got = ROwner.Values(N * N);
    EXPECT_TRUE(SameBits(Got, RR)) << "N " << N;
    NegativeZeros +=
        static_cast<int>(std::count_if(Got.begin(), Got.end(), [](Extended V) { return V == 0 && std::signbit(V); }));

    // The list form performs the same steps on rows.
    TDynamMatice L(N, std::vector<Extended>(N)), LR = {{42}};
    for (int I = 0; I < N; ++I)
      for (int J = 0; J < N; ++J) L[I][J] = A0[J * N + I];
    DynInverzniMatice(L, LR);
    ASSERT_EQ(LR.size(), static_cast<std::size_t>(N));
    for (int I = 0; I < N; ++I)
      for (int J = 0; J < N; ++J) ASSERT_TRUE(vcl::SameExtended(LR[I][J], RR[J * N + I]));
  }
  EXPECT_GT(Inverted, 100);
  EXPECT_GT(Refused, 5);
  EXPECT_GT(NegativeZeros, 0);  // signed zeros of the result are part of what is compared
}

TEST(Matrices, InversionPassesANaNOnQuietlyLikeTheSteps) {
  const Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
  const TValues A0 = {2, NaN, -1, 0, -3, 1, 4, 0, 5};
  TValues RR;
  ASSERT_TRUE(TReference::Inverse(3, A0, RR));
  TBlock A(A0);
  TPackedExtended* R = nullptr;
  InverzniMatice(3, A.P, R);
  TBlock ROwner;
  ROwner.P = R;
  EXPECT_TRUE(SameBits(ROwner.Values(9), RR));
}

TEST(Matrices, MultiplicationMatchesTheStepsBitForBit) {
  std::mt19937_64 Gen(13);
  for (int Round = 0; Round < 100; ++Round) {
    const int M = 1 + static_cast<int>(Gen() % 9), P = 1 + static_cast<int>(Gen() % 9),
              Q = 1 + static_cast<int>(Gen() % 9);
    const TValues A0 = RandomValues(Gen, static_cast<std::size_t>(M * P), Round % 2 == 0);
    const TValues B0 = RandomValues(Gen, static_cast<std::size_t>(P * Q), false);
    TBlock A(A0), B(B0);
    TPackedExtended* C = nullptr;
    NasobeniMatic(M, P, Q, A.P, B.P, C);
    TBlock COwner;
    COwner.P = C;
    const TValues Ref = TReference::Multiply(M, P, Q, A0, B0);
    EXPECT_TRUE(SameBits(COwner.Values(static_cast<std::size_t>(M * Q)), Ref));

    TDynamMatice LA(M, std::vector<Extended>(P)), LB(P, std::vector<Extended>(Q)), LC;
    for (int I = 0; I < M; ++I)
      for (int K = 0; K < P; ++K) LA[I][K] = A0[K * M + I];
    for (int K = 0; K < P; ++K)
      for (int J = 0; J < Q; ++J) LB[K][J] = B0[J * P + K];
    DynNasobeniMatic(LA, LB, LC);
    ASSERT_EQ(LC.size(), static_cast<std::size_t>(M));
    for (int I = 0; I < M; ++I)
      for (int J = 0; J < Q; ++J) ASSERT_TRUE(vcl::SameExtended(LC[I][J], Ref[J * M + I]));
  }
}

TEST(Matrices, Examples) {
  {  // the zero diagonal is replaced by row 2 through the exchange
    TBlock A({0, 1, 1, 0}), B({2, 3});
    TPackedExtended* X = nullptr;
    ReseniSoustavyLinearnichRovnic(2, A.P, B.P, X);
    TBlock XOwner;
    XOwner.P = X;
    EXPECT_EQ(XOwner.Values(2), (TValues{3, 2}));
    EXPECT_EQ(B.Values(2), (TValues{3, 2}));
  }
  {  // [[1, 0], [5, 2]]: row 2 is the pivot row of column 1, also in B; the caller's X is used
    TBlock A({1, 5, 0, 2}), B({1, 9}), X({7, 7, 7});
    TPackedExtended* P = X.P;
    ReseniSoustavyLinearnichRovnic(2, A.P, B.P, P);
    EXPECT_EQ(P, X.P);
    EXPECT_EQ(A.Values(4), (TValues{5, 1, 2, -0.4L}));  // exchanged, eliminated; A(2,1) stale
    const Extended F = 1.0L / 5, B2 = 1 - F * 9, X2 = B2 / (0 - F * 2);
    EXPECT_TRUE(SameBits(X.Values(3), (TValues{(9 - 2 * X2) / 5, X2, 7})));
    EXPECT_TRUE(SameBits(B.Values(2), (TValues{9, B2})));
  }
  {  // a column zero from the diagonal down: 251; a zero only in the last diagonal: division error
    TBlock A({1, 0, 0, 2, 0, 0, 3, 4, 5}), B({1, 2, 3});
    TPackedExtended* X = nullptr;
    EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { ReseniSoustavyLinearnichRovnic(3, A.P, B.P, X); }), 251);
    TBlock XOwner;
    XOwner.P = X;  // X was created before the failure
    EXPECT_NE(X, nullptr);
    TBlock A2({1, 0, 0, 1}), B2({1, 1}), X2({0, 0});
    TPackedExtended* P2 = X2.P;
    A2.P[3] = 0;
    EXPECT_THROW(ReseniSoustavyLinearnichRovnic(2, A2.P, B2.P, P2), vcl::EZeroDivide);
  }
  {  // [[0, 2], [1, 1]]: row 2 is added to row 1 before normalising
    TBlock A({0, 1, 2, 1});
    TPackedExtended* R = nullptr;
    InverzniMatice(2, A.P, R);
    TBlock ROwner;
    ROwner.P = R;
    EXPECT_EQ(ROwner.Values(4), (TValues{-0.5L, 0.5L, 1, 0}));
  }
  {  // 1 x 1
    TBlock Four({4}), Zero({0});
    TPackedExtended* R = AllocExtendedBlock(3);  // an old block is released first
    InverzniMatice(1, Four.P, R);
    EXPECT_EQ(static_cast<Extended>(R[0]), 0.25L);
    EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { InverzniMatice(1, Zero.P, R); }), 251);
    FreeExtendedBlock(R);
    TDynamMatice LR;
    DynInverzniMatice({{4}}, LR);
    EXPECT_EQ(LR, (TDynamMatice{{0.25L}}));
    EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { DynInverzniMatice({{0}}, LR); }), 251);
  }
  {  // a caller's C larger than the result keeps its other values
    TBlock A({1, 2}), B({3, 4}), C({9, 9, 9, 9, 9});
    TPackedExtended* P = C.P;
    NasobeniMatic(2, 1, 2, A.P, B.P, P);
    EXPECT_EQ(C.Values(5), (TValues{3, 6, 4, 8, 9}));
    NasobeniMatic(2, 0, 2, A.P, B.P, P);  // p below 1: all zero
    EXPECT_EQ(C.Values(5), (TValues{0, 0, 0, 0, 9}));
  }
  {
    TDynamMatice C;
    DynNasobeniMatic({{1, 2, 3}}, {{4}, {5}, {6}}, C);
    EXPECT_EQ(C, (TDynamMatice{{32}}));
  }
}

TEST(Matrices, RunError251AndRangeErrors) {
  TBlock A({1}), B({1});
  TPackedExtended* X = nullptr;
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { ReseniSoustavyLinearnichRovnic(0, A.P, B.P, X); }), 251);
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { ReseniSoustavyLinearnichRovnic(1, nullptr, B.P, X); }), 251);
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { ReseniSoustavyLinearnichRovnic(1, A.P, nullptr, X); }), 251);
  EXPECT_EQ(X, nullptr);  // nothing created before the checks
  TPackedExtended* R = nullptr;
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { InverzniMatice(-1, A.P, R); }), 251);
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { InverzniMatice(1, nullptr, R); }), 251);
  TPackedExtended* C = nullptr;
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { NasobeniMatic(1, 1, 1, nullptr, B.P, C); }), 251);
  NasobeniMatic(0, 5, 5, nullptr, nullptr, C);  // no result element: nothing to do
  EXPECT_EQ(C, nullptr);
  TDynamMatice L;
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { DynInverzniMatice({}, L); }), 251);
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { DynInverzniMatice({{1, 2}}, L); }), 251);
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { DynNasobeniMatic({}, {{1}}, L); }), 251);
  EXPECT_EQ(ErrorCodeOf<vcl::ERunError>([&] { DynNasobeniMatic({{1, 2}}, {{1}}, L); }), 251);
  TDynamMatice Small = {{0}};
  EXPECT_THROW(DynNasobeniMatic({{1}, {2}}, {{3}}, Small), vcl::ERangeError);
  // An order whose block exceeds the declared capacity, or overflows.
  EXPECT_THROW(InverzniMatice(20000, A.P, R), vcl::ERangeError);
  EXPECT_THROW(InverzniMatice(50000, A.P, R), vcl::EIntOverflow);
  EXPECT_THROW(AllocExtendedBlock(-1), vcl::ERangeError);
  EXPECT_EQ(AllocExtendedBlock(0), nullptr);
}

TEST(Matrices, FloatingErrorsAreRaised) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const Extended Big = std::numeric_limits<Extended>::max();
  TBlock A({Big, Big, Big, Big}), B({Big, Big});
  TPackedExtended* C = nullptr;
  EXPECT_THROW(NasobeniMatic(2, 2, 1, A.P, B.P, C), vcl::EOverflow);
  FreeExtendedBlock(C);
  TDynamMatice L;
  EXPECT_THROW(DynNasobeniMatic({{Big, Big}}, {{Big}, {Big}}, L), vcl::EOverflow);
  // The caller's own floating-point flags are left as they were.
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
}

TEST(Matrices, InversionRaisesWhatTheStepsRaise) {
  // Infinite pivots and multipliers: the division of the pivot by itself (inf / inf) and the column of
  // the pivot (inf - inf * 1) are invalid operations even where the rest of the step stays quiet. Each
  // case is also run through the plain steps, whose flags must include the error.
  const Extended Inf = std::numeric_limits<Extended>::infinity();
  const Extended Big = std::numeric_limits<Extended>::max();
  const struct {
    int N;
    TValues A;  // column by column
    TFloatError Error;
  } Cases[] = {
      {1, {Inf}, feInvalid},
      {1, {-Inf}, feInvalid},
      {2, {Inf, 0, 0, 1}, feInvalid},
      {2, {1, Inf, 1, 1}, feInvalid},
      {2, {2, 0, 0, -Inf}, feInvalid},  // at the last step
      {3, {1, 0, 0, 0, 1, 0, 0, 0, Inf}, feInvalid},
      {3, {0, 2, 0, 1, 0, 0, 0, 0, Inf}, feInvalid},  // after a row addition
      {2, {Big, Big, -Big, Big}, feOverflow},         // 2 Big in the elimination of the first step
      {2, {1e-4940L, 1, 0, 1}, feOverflow},           // 1 / a tiny pivot
      {2, {4, 1, 2, 3}, feNone},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << "case A(1,1) " << static_cast<double>(C.A[0]) << ", N " << C.N);
    TValues RR;
    // The steps run on after the first error; it is among the flags they leave.
    const int Steps = FlagsOfSteps([&] { TReference::Inverse(C.N, C.A, RR); });
    EXPECT_TRUE(C.Error == feNone ? Steps == 0 : (Steps & C.Error) != 0) << Steps;
    TBlock A(C.A);
    TPackedExtended* R = nullptr;
    EXPECT_EQ(ErrorOfCall([&] { InverzniMatice(C.N, A.P, R); }), C.Error);
    FreeExtendedBlock(R);
    TDynamMatice L(C.N, std::vector<Extended>(C.N)), LR;
    for (int I = 0; I < C.N; ++I)
      for (int J = 0; J < C.N; ++J) L[I][J] = C.A[J * C.N + I];
    EXPECT_EQ(ErrorOfCall([&] { DynInverzniMatice(L, LR); }), C.Error) << "list form";
  }
}

TEST(Matrices, SgnAndZaokrouhleno) {
  EXPECT_EQ(Sgn(-0.0L), 0);
  EXPECT_EQ(Sgn(-2), -1);
  EXPECT_EQ(Sgn(1e-4000L), 1);
  const struct {
    Extended X, Step, Base, Result;
  } Cases[] = {
      {2.5L, 1, 0, 3},    {-2.5L, 1, 0, -3}, {7, 5, 1, 6},         {-7.5L, -5, 0, -10},
      {0.1L, 0.5L, 0, 0}, {8.6L, 5, 1, 11},  {1e30L, 1, 0, 1e30L},  // a count beyond 64 bits is kept exactly
  };
  for (const auto& C : Cases) EXPECT_EQ(Zaokrouhleno(C.X, C.Step, C.Base), C.Result) << static_cast<double>(C.X);
  EXPECT_THROW(Zaokrouhleno(1, 0, 0), vcl::EZeroDivide);
  EXPECT_THROW(Zaokrouhleno(1, 0, 1), vcl::EInvalidOp);
}

}  // namespace
