#include "lomaunit/numerics/Matrices.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "lomaunit/numerics/FloatCheck.h"
#include "platform/rtl/Checked.h"

namespace loma {

namespace {

constexpr int RunErrorCode = 251;

// The floating-point errors of a routine, as an unmasked unit would report them: the caller's flags
// are kept aside, the routine's own are tested after each step and turned into EInvalidOp,
// EZeroDivide or EOverflow; the caller's flags come back at the end.
class TFloatErrors {
 public:
  static constexpr int Watched = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  TFloatErrors() noexcept {
    fegetexceptflag(&FSaved, FE_ALL_EXCEPT);
    feclearexcept(Watched);
  }
  ~TFloatErrors() { fesetexceptflag(&FSaved, FE_ALL_EXCEPT); }
  TFloatErrors(const TFloatErrors&) = delete;
  TFloatErrors& operator=(const TFloatErrors&) = delete;

  // The compiler may not move the arithmetic before this point past the test: every value computed so
  // far is in memory first.
  void Check() const {
    asm volatile("" ::: "memory");
    const int Raised = fetestexcept(Watched);
    if (!Raised) return;
    if (Raised & FE_INVALID) throw vcl::EInvalidOp();
    if (Raised & FE_DIVBYZERO) throw vcl::EZeroDivide();
    throw vcl::EOverflow();
  }

 private:
  std::fexcept_t FSaved;
};

// An n x n block's value count, checked against the capacity.
Integer BlockValues(Integer ARows, Integer ACols) {
  const Integer N = Size2D(ARows, ACols);
  if (N > MaxExtendedBlockValues) vcl::RaiseRangeError();
  return N;
}

// Working copies in aligned Extended slots: the arithmetic is the same, the packed block is only the
// stored form.
std::vector<Extended> Unpack(const TPackedExtended* ABlock, Integer ACount) {
  std::vector<Extended> R(static_cast<std::size_t>(ACount));
  for (Integer I = 0; I < ACount; ++I) R[static_cast<std::size_t>(I)] = ABlock[I];
  return R;
}

void Pack(const std::vector<Extended>& AValues, TPackedExtended* ABlock) {
  for (std::size_t I = 0; I < AValues.size(); ++I) ABlock[I] = AValues[I];
}

// Column updates col(i) = col(i) - f(i) * a for rows [ABegin, AEnd), two columns side by side so
// that each f(i) is loaded once. Every element gets exactly its own operation.
inline void UpdateColumns(Extended* AColA, Extended AA, Extended* AColB, Extended AB, const Extended* AF,
                          std::size_t ABegin, std::size_t AEnd) {
  for (std::size_t I = ABegin; I < AEnd; ++I) {
    const Extended Fi = AF[I];
    AColA[I] = AColA[I] - Fi * AA;
    AColB[I] = AColB[I] - Fi * AB;
  }
}

inline void UpdateColumn(Extended* ACol, Extended AA, const Extended* AF, std::size_t ABegin, std::size_t AEnd) {
  for (std::size_t I = ABegin; I < AEnd; ++I) ACol[I] = ACol[I] - AF[I] * AA;
}

// Updates the columns [AFirst, ALast) of the block W (N rows) by f(i) * W(k, j), rows [ABegin, AEnd).
void UpdateBlock(Extended* AW, std::size_t AN, std::size_t AK, std::size_t AFirst, std::size_t ALast,
                 const Extended* AF, std::size_t ABegin, std::size_t AEnd) {
  std::size_t J = AFirst;
  for (; J + 1 < ALast; J += 2) {
    Extended* A = AW + J * AN;
    Extended* B = A + AN;
    UpdateColumns(A, A[AK], B, B[AK], AF, ABegin, AEnd);
  }
  if (J < ALast) {
    Extended* A = AW + J * AN;
    UpdateColumn(A, A[AK], AF, ABegin, AEnd);
  }
}

}  // namespace

TPackedExtended* AllocExtendedBlock(Integer ACount) {
  if (ACount < 0 || ACount > MaxExtendedBlockValues) vcl::RaiseRangeError();
  if (ACount == 0) return nullptr;
  void* Block = std::calloc(static_cast<std::size_t>(ACount), sizeof(TPackedExtended));
  if (!Block) throw vcl::EOutOfMemory();
  return static_cast<TPackedExtended*>(Block);
}

void FreeExtendedBlock(TPackedExtended* ABlock) noexcept {
  std::free(ABlock);
}

void ReseniSoustavyLinearnichRovnic(Integer AN, TPackedExtended* AA, TPackedExtended* AB, TPackedExtended*& AX) {
  if (AN < 1 || !AA || !AB) vcl::RunError(RunErrorCode);
  const Integer Count = BlockValues(AN, AN);
  if (!AX) AX = AllocExtendedBlock(AN);
  const std::size_t N = static_cast<std::size_t>(AN);
  std::vector<Extended> W = Unpack(AA, Count);
  std::vector<Extended> V = Unpack(AB, AN);
  std::vector<Extended> F(N);
  const auto WriteBack = [&] {
    Pack(W, AA);
    Pack(V, AB);
  };
  TFloatErrors Errors;
  try {
    // Elimination, column k (zero-based) with its pivot row; W(i, j) = W[j * N + i]. Steps are taken in
    // pairs: step k is carried out on column k + 1 at once, and on the columns beyond together with
    // step k + 1, so that each of their values is read and written once for both steps. Every value
    // gets the same operations in the same order as step after step; a row exchange of step k + 1
    // takes the pending multiplier of step k along with its row.
    const auto Pivot = [&](std::size_t AK) {
      const Extended* ColK = &W[AK * N];
      std::size_t P = AK;
      const Extended Diagonal = std::fabs(ColK[AK]);
      for (std::size_t I = AK + 1; I < N; ++I)
        if (std::fabs(ColK[I]) > Diagonal) P = I;
      return P;
    };
    const auto Exchange = [&](std::size_t AK, std::size_t AP) {
      for (std::size_t J = AK; J < N; ++J) std::swap(W[J * N + AK], W[J * N + AP]);
      std::swap(V[AK], V[AP]);
    };
    std::vector<Extended> F2(N);
    std::size_t K = 0;
    for (; K + 1 < N; ++K) {
      const std::size_t P = Pivot(K);
      if (P != K) Exchange(K, P);
      Errors.Check();
      if (W[K * N + K] == 0) vcl::RunError(RunErrorCode);
      const Extended PivotK = W[K * N + K];
      for (std::size_t I = K + 1; I < N; ++I) F[I] = W[K * N + I] / PivotK;
      const Extended Bk = V[K];
      for (std::size_t I = K + 1; I < N; ++I) V[I] = V[I] - F[I] * Bk;
      if (K + 2 >= N) {
        // The last step alone.
        UpdateBlock(W.data(), N, K, K + 1, N, F.data(), K + 1, N);
        Errors.Check();
        continue;
      }
      // Step k on column k + 1, then the pivot of step k + 1.
      const std::size_t K1 = K + 1;
      Extended* Col1 = &W[K1 * N];
      UpdateColumn(Col1, Col1[K], F.data(), K1, N);
      const std::size_t P1 = Pivot(K1);
      if (P1 != K1) {
        Exchange(K1, P1);
        std::swap(F[K1], F[P1]);
      }
      if (Col1[K1] == 0) {
        // Step k is finished on the remaining columns before the failure is reported.
        UpdateBlock(W.data(), N, K, K + 2, N, F.data(), K1, N);
        Errors.Check();
        vcl::RunError(RunErrorCode);
      }
      const Extended PivotK1 = Col1[K1];
      for (std::size_t I = K1 + 1; I < N; ++I) F2[I] = Col1[I] / PivotK1;
      std::size_t J = K + 2;
      for (; J + 1 < N; J += 2) {
        Extended* Col = &W[J * N];
        Extended* Next = Col + N;
        const Extended A = Col[K], NextA = Next[K];
        const Extended B = Col[K1] - F[K1] * A, NextB = Next[K1] - F[K1] * NextA;
        Col[K1] = B;
        Next[K1] = NextB;
        for (std::size_t I = K1 + 1; I < N; ++I) {
          const Extended Fi = F[I], F2i = F2[I];
          Col[I] = (Col[I] - Fi * A) - F2i * B;
          Next[I] = (Next[I] - Fi * NextA) - F2i * NextB;
        }
      }
      for (; J < N; ++J) {
        Extended* Col = &W[J * N];
        const Extended A = Col[K];
        const Extended B = Col[K1] - F[K1] * A;
        Col[K1] = B;
        for (std::size_t I = K1 + 1; I < N; ++I) Col[I] = (Col[I] - F[I] * A) - F2[I] * B;
      }
      const Extended Bk1 = V[K1];
      for (std::size_t I = K1 + 1; I < N; ++I) V[I] = V[I] - F2[I] * Bk1;
      Errors.Check();
      K = K1;
    }
    // Back substitution.
    std::vector<Extended> X(N);
    for (std::size_t I = N; I-- > 0;) {
      Extended S = V[I];
      for (std::size_t J = N; J-- > I + 1;) S = S - W[J * N + I] * X[J];
      const Extended Xi = S / W[I * N + I];
      asm volatile("" : : "m"(Xi) : "memory");
      Errors.Check();
      X[I] = Xi;
      AX[I] = Xi;
    }
  } catch (...) {
    WriteBack();
    throw;
  }
  WriteBack();
}

void InverzniMatice(Integer AN, const TPackedExtended* AA, TPackedExtended*& AR) {
  if (AN < 1 || !AA) vcl::RunError(RunErrorCode);
  const Integer Count = BlockValues(AN, AN);
  const std::size_t N = static_cast<std::size_t>(AN);
  std::vector<Extended> W = Unpack(AA, Count);
  FreeExtendedBlock(AR);
  AR = nullptr;
  AR = AllocExtendedBlock(Count);
  // The columns of R from Frontier on have not been touched by a step of their own yet. While all
  // multipliers are finite, each of them is 1 on its diagonal and a zero elsewhere, and the zero of row
  // i has the same sign in every such column: the step's division gives row k the sign of the pivot,
  // and x - f * (+-0) keeps a zero x, -0 only when x is -0 and the product +0. So they are held as one
  // sign per row and written out when a step reaches them; the values are those the full computation
  // gives, bit for bit. Columns of W left of the step are finished (0 or 1) and no longer read.
  std::vector<Extended> R(N * N, 0.0L);
  std::vector<char> NegativeZero(N, 0);
  std::size_t Frontier = 0;
  const auto Materialize = [&](std::size_t AUpTo) {
    for (; Frontier < AUpTo; ++Frontier) {
      Extended* Col = &R[Frontier * N];
      for (std::size_t I = 0; I < N; ++I) Col[I] = NegativeZero[I] ? -0.0L : 0.0L;
      Col[Frontier] = 1;
    }
  };
  std::vector<Extended> F(N);
  // From the first step with a pivot or multiplier that is not finite on, every column of W is
  // computed as well: the skipped ones are no longer 0 and 1 and their operations can fail (inf / inf,
  // inf - inf * 1), which must be raised as the full computation raises it.
  bool Full = false;
  TFloatErrors Errors;
  try {
    for (std::size_t K = 0; K < N; ++K) {
      Materialize(K + 1);
      if (W[K * N + K] == 0) {
        std::size_t I = K + 1;
        while (I < N && W[K * N + I] == 0) ++I;
        if (I == N) vcl::RunError(RunErrorCode);
        // Row i is added to row k in both matrices; rows are never exchanged.
        Materialize(N);
        for (std::size_t J = Full ? 0 : K; J < N; ++J) W[J * N + K] = W[J * N + K] + W[J * N + I];
        for (std::size_t J = 0; J < N; ++J) R[J * N + K] = R[J * N + K] + R[J * N + I];
      }
      const Extended D = W[K * N + K];
      // f(i) = W(i, k) before row i changes; row k itself does not change in step 3.
      bool Finite = std::isfinite(D);
      for (std::size_t I = 0; I < N; ++I) {
        F[I] = W[K * N + I];
        Finite = Finite && std::isfinite(F[I]);
      }
      if (!Finite && !Full) {
        // The finished columns as the finite steps left them: column j is 1 in row j and a zero
        // elsewhere (the sign of a zero of W reaches neither R nor a flag).
        Full = true;
        Materialize(N);
        for (std::size_t J = 0; J < K; ++J)
          for (std::size_t I = 0; I < N; ++I) W[J * N + I] = I == J ? 1 : 0;
      }
      const std::size_t WFirst = Full ? 0 : K + 1;
      for (std::size_t J = WFirst; J < N; ++J) W[J * N + K] = W[J * N + K] / D;
      for (std::size_t J = 0; J < Frontier; ++J) R[J * N + K] = R[J * N + K] / D;
      UpdateBlock(W.data(), N, K, WFirst, N, F.data(), 0, K);
      UpdateBlock(W.data(), N, K, WFirst, N, F.data(), K + 1, N);
      UpdateBlock(R.data(), N, K, 0, Frontier, F.data(), 0, K);
      UpdateBlock(R.data(), N, K, 0, Frontier, F.data(), K + 1, N);
      if (Frontier < N) {
        NegativeZero[K] = std::signbit(D);
        for (std::size_t I = 0; I < N; ++I)
          if (I != K && NegativeZero[I] && std::signbit(F[I]) != static_cast<bool>(NegativeZero[K]))
            NegativeZero[I] = 0;
      }
      Errors.Check();
    }
  } catch (...) {
    Materialize(N);
    Pack(R, AR);
    throw;
  }
  Pack(R, AR);
}

void NasobeniMatic(Integer AM, Integer AP, Integer AQ, const TPackedExtended* AA, const TPackedExtended* AB,
                   TPackedExtended*& AC) {
  if (AM < 1 || AQ < 1) return;  // no result element
  if (AP >= 1 && (!AA || !AB)) vcl::RunError(RunErrorCode);
  const Integer CCount = BlockValues(AM, AQ);
  if (AP >= 1) {
    BlockValues(AM, AP);
    BlockValues(AP, AQ);
  }
  if (!AC) AC = AllocExtendedBlock(CCount);
  const std::size_t M = static_cast<std::size_t>(AM);
  const std::size_t Q = static_cast<std::size_t>(AQ);
  const std::size_t P = AP > 0 ? static_cast<std::size_t>(AP) : 0;
  // A by rows and B by columns, so that each sum walks two contiguous runs.
  std::vector<Extended> ARows(M * P), BCols(P * Q);
  for (std::size_t K = 0; K < P; ++K)
    for (std::size_t I = 0; I < M; ++I) ARows[I * P + K] = AA[K * M + I];
  for (std::size_t I = 0; I < P * Q; ++I) BCols[I] = AB[I];
  TFloatErrors Errors;
  // Each C(i, j) is its own sum 0 + A(i,1) B(1,j) + ... in ascending k, kept in an Extended register;
  // two rows and two columns are summed side by side.
  std::size_t I = 0;
  for (; I + 1 < M; I += 2) {
    const Extended* A0 = ARows.data() + I * P;
    const Extended* A1 = A0 + P;
    std::size_t J = 0;
    for (; J + 1 < Q; J += 2) {
      const Extended* B0 = BCols.data() + J * P;
      const Extended* B1 = B0 + P;
      Extended S00 = 0, S01 = 0, S10 = 0, S11 = 0;
      for (std::size_t K = 0; K < P; ++K) {
        S00 = S00 + A0[K] * B0[K];
        S01 = S01 + A0[K] * B1[K];
        S10 = S10 + A1[K] * B0[K];
        S11 = S11 + A1[K] * B1[K];
      }
      AC[J * M + I] = S00;
      AC[(J + 1) * M + I] = S01;
      AC[J * M + I + 1] = S10;
      AC[(J + 1) * M + I + 1] = S11;
    }
    for (; J < Q; ++J) {
      const Extended* B0 = BCols.data() + J * P;
      Extended S00 = 0, S10 = 0;
      for (std::size_t K = 0; K < P; ++K) {
        S00 = S00 + A0[K] * B0[K];
        S10 = S10 + A1[K] * B0[K];
      }
      AC[J * M + I] = S00;
      AC[J * M + I + 1] = S10;
    }
    Errors.Check();
  }
  for (; I < M; ++I) {
    const Extended* A0 = ARows.data() + I * P;
    for (std::size_t J = 0; J < Q; ++J) {
      const Extended* B0 = BCols.data() + J * P;
      Extended S = 0;
      for (std::size_t K = 0; K < P; ++K) S = S + A0[K] * B0[K];
      AC[J * M + I] = S;
    }
    Errors.Check();
  }
}

void DynInverzniMatice(const TDynamMatice& AA, TDynamMatice& AR) {
  if (AA.empty() || AA[0].size() != AA.size()) vcl::RunError(RunErrorCode);
  const std::size_t N = AA.size();
  TDynamMatice W(N, std::vector<Extended>(N));
  for (std::size_t I = 0; I < N; ++I) {
    if (AA[I].size() < N) vcl::RaiseRangeError();
    for (std::size_t J = 0; J < N; ++J) W[I][J] = AA[I][J];
  }
  AR.assign(N, std::vector<Extended>(N, 0.0L));
  for (std::size_t I = 0; I < N; ++I) AR[I][I] = 1;
  TFloatErrors Errors;
  std::vector<Extended> F(N);
  for (std::size_t K = 0; K < N; ++K) {
    if (W[K][K] == 0) {
      std::size_t I = K + 1;
      while (I < N && W[I][K] == 0) ++I;
      if (I == N) vcl::RunError(RunErrorCode);
      for (std::size_t J = 0; J < N; ++J) {
        W[K][J] = W[K][J] + W[I][J];
        AR[K][J] = AR[K][J] + AR[I][J];
      }
    }
    const Extended D = W[K][K];
    for (std::size_t J = 0; J < N; ++J) {
      W[K][J] = W[K][J] / D;
      AR[K][J] = AR[K][J] / D;
    }
    for (std::size_t I = 0; I < N; ++I) {
      if (I == K) continue;
      const Extended Fi = W[I][K];
      for (std::size_t J = 0; J < N; ++J) {
        W[I][J] = W[I][J] - Fi * W[K][J];
        AR[I][J] = AR[I][J] - Fi * AR[K][J];
      }
    }
    Errors.Check();
  }
}

void DynNasobeniMatic(const TDynamMatice& AA, const TDynamMatice& AB, TDynamMatice& AC) {
  if (AA.empty() || AB.empty()) vcl::RunError(RunErrorCode);
  const std::size_t P = AA[0].size();
  if (AB.size() != P) vcl::RunError(RunErrorCode);
  const std::size_t M = AA.size();
  const std::size_t Q = AB[0].size();
  if (AC.empty()) AC.assign(M, std::vector<Extended>(Q, 0.0L));
  TFloatErrors Errors;
  for (std::size_t I = 0; I < M; ++I) {
    if (I >= AC.size() || AA[I].size() < P) vcl::RaiseRangeError();
    for (std::size_t J = 0; J < Q; ++J) {
      if (J >= AC[I].size()) vcl::RaiseRangeError();
      Extended S = 0;
      for (std::size_t K = 0; K < P; ++K) {
        if (J >= AB[K].size()) vcl::RaiseRangeError();
        S = S + AA[I][K] * AB[K][J];
      }
      AC[I][J] = S;
    }
    Errors.Check();
  }
}

Integer Sgn(Extended AX) {
  detail::CheckOrdered(AX, 0);
  return AX > 0 ? 1 : AX < 0 ? -1 : 0;
}

Extended Zaokrouhleno(Extended AX, Extended AStep, Extended ABase) {
  using namespace detail;
  const Extended D = FSub(AX, ABase);
  const Integer S = Sgn(D);
  const Extended T = S * std::trunc(FAdd(std::fabs(FDiv(D, AStep)), 0.5L));
  return FAdd(ABase, FMul(std::fabs(AStep), T));
}

}  // namespace loma
