#pragma once
// Movable global memory blocks: caller-owned, resizable byte blocks identified by a handle, used to
// pass data (a whole data file, for instance) through memory. A handle is a number from 1 to 2^31 - 1;
// 0 means no block. Blocks are process-wide and may be used from any thread.
//
// A block's memory is reached by locking it; while it is locked it is neither moved nor freed:
// GlobalReAlloc and GlobalFree refuse a locked block, so no locked pointer ever dangles. A block of
// size 0 has no memory, and locking it gives nil.
#include <cstddef>

#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

using HGLOBAL = Cardinal;

inline constexpr Cardinal GMEM_FIXED = 0x0000;
inline constexpr Cardinal GMEM_MOVEABLE = 0x0002;
inline constexpr Cardinal GMEM_ZEROINIT = 0x0040;
// GlobalFlags of a handle that names no block.
inline constexpr Cardinal GMEM_INVALID_HANDLE = 0x8000;
inline constexpr Cardinal GMEM_LOCKCOUNT = 0x00FF;

// A new block of ABytes bytes (zeroed with GMEM_ZEROINIT); 0 when it cannot be had.
LOMA_PLATFORM_API HGLOBAL GlobalAlloc(Cardinal AFlags, std::size_t ABytes) noexcept;
// The block's size in bytes; 0 for a handle that names no block.
LOMA_PLATFORM_API std::size_t GlobalSize(HGLOBAL AMem) noexcept;
// The lock count (GMEM_LOCKCOUNT bits), or GMEM_INVALID_HANDLE.
LOMA_PLATFORM_API Cardinal GlobalFlags(HGLOBAL AMem) noexcept;
// Locks the block and gives its first byte; nil for an unknown handle or a block of size 0.
LOMA_PLATFORM_API void* GlobalLock(HGLOBAL AMem) noexcept;
// Undoes one lock; true while the block stays locked.
LOMA_PLATFORM_API bool GlobalUnlock(HGLOBAL AMem) noexcept;
// Resizes the block, keeping its first bytes (new bytes zeroed with GMEM_ZEROINIT); gives the handle,
// or 0 when the block is unknown, locked or cannot grow (the block is then unchanged).
LOMA_PLATFORM_API HGLOBAL GlobalReAlloc(HGLOBAL AMem, std::size_t ABytes, Cardinal AFlags) noexcept;
// Frees the block; 0 on success, AMem when the handle is unknown or the block is locked.
LOMA_PLATFORM_API HGLOBAL GlobalFree(HGLOBAL AMem) noexcept;

}  // namespace vcl
