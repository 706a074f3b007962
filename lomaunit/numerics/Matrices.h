#pragma once
// Matrices and linear systems in Extended precision: Gaussian elimination with row exchange, two
// Gauss-Jordan inversions, two multiplications, and rounding to a grid.
//
// Flat matrices are blocks of packed 10-byte Extended values (TPackedExtended) held column by column:
// row i, column j (from 1) of a matrix with r rows lies at Index2DBase1(i, j, r). A block created by a
// routine comes from AllocExtendedBlock (zero-filled) and belongs to the caller, who releases it with
// FreeExtendedBlock. A TDynamMatice is a list of rows, element [i][j] zero-based.
//
// Every failure the routines detect themselves is run-time error 251 (vcl::ERunError with ErrorCode
// 251): an order below 1, a missing flat block, an empty list matrix, a non-square list matrix for
// inversion, mismatched sizes in the list multiplication, and a zero pivot. Floating errors raise
// EZeroDivide, EInvalidOp or EOverflow. On any error the routine stops; what it has written so far
// stays (see docs/numerics.md for the exact state).
#include <vector>

#include "lomaunit/Export.h"
#include "lomaunit/core/PackedExtended.h"
#include "lomaunit/numerics/Index2D.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/SysUtils.h"

namespace loma {

using vcl::Extended;
using vcl::Integer;

using TDynamMatice = std::vector<std::vector<Extended>>;

// The declared capacity of a flat block, in values; a block or position beyond it is a range error.
inline constexpr Integer MaxExtendedBlockValues = 209715200;

// A zero-filled block of ACount values (nil for 0); a negative count or one above the capacity raises
// ERangeError, a failed allocation EOutOfMemory.
LOMA_UNIT_API TPackedExtended* AllocExtendedBlock(Integer ACount);
// Releases a block from AllocExtendedBlock (nil is allowed).
LOMA_UNIT_API void FreeExtendedBlock(TPackedExtended* ABlock) noexcept;

// Solves A x = B for the n x n matrix A and the vector B, both overwritten (A with its eliminated
// upper triangle, B with the transformed right-hand side). X receives the solution; when X is nil a
// zero-filled block of n values is created for it.
LOMA_UNIT_API void ReseniSoustavyLinearnichRovnic(Integer AN, TPackedExtended* AA, TPackedExtended* AB,
                                                  TPackedExtended*& AX);
// The inverse of the n x n matrix A (unchanged) into a new block; R's previous block is released first.
LOMA_UNIT_API void InverzniMatice(Integer AN, const TPackedExtended* AA, TPackedExtended*& AR);
// C = A B for the m x p matrix A and the p x q matrix B; when C is nil a zero-filled m x q block is
// created, otherwise the caller's block (at least m q values) receives the result.
LOMA_UNIT_API void NasobeniMatic(Integer AM, Integer AP, Integer AQ, const TPackedExtended* AA,
                                 const TPackedExtended* AB, TPackedExtended*& AC);

// The inverse of the square list matrix A into R (R's previous content is replaced).
LOMA_UNIT_API void DynInverzniMatice(const TDynamMatice& AA, TDynamMatice& AR);
// C = A B; an empty C is sized to rows of A x columns of B, otherwise it is used as it stands (a
// position outside it raises ERangeError).
LOMA_UNIT_API void DynNasobeniMatic(const TDynamMatice& AA, const TDynamMatice& AB, TDynamMatice& AC);

// 0, 1 or -1 by the sign of x (-0 gives 0).
LOMA_UNIT_API Integer Sgn(Extended AX);
// x rounded to the nearest point of base + k |step|, halves away from the base.
LOMA_UNIT_API Extended Zaokrouhleno(Extended AX, Extended AStep, Extended ABase);

}  // namespace loma
