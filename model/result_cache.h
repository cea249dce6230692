#pragma once
// The two most-recently-computed result caches every test keeps: tables of
// dimensionless type curves, keyed by method, parameter values and time
// grid, and model drawdown series, keyed by a RIPEMD-128 digest of
// everything that determines them. Item 0 is the newest; a hit does not move
// an item, so the curve computed longest ago is the one evicted, however
// often it was used. Keys change with their inputs, so entries are never
// invalidated, only aged out. Nothing here is stored in files, and nothing
// is locked: only one thread at a time may use a test's caches.
#include "foundation/persist/object_list.h"
#include "platform/binary_stream.h"
#include "platform/matrix.h"
#include "solutions/method.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace brv {

/// Key of a drawdown series: the 16-byte RIPEMD-128 digest of its inputs.
using TDigest = std::array<std::uint8_t, 16>;

/// RIPEMD-128 of the bytes.
TDigest RipeMD128(const QByteArray &bytes);

/// Collects the streamed inputs of a cache key in memory; Digest() hashes
/// everything written so far. The bytes only key the in-memory cache, so
/// any layout that is stable within a run serves.
class TDigestStream {
public:
    TDigestStream() : fStream(&fBytes) {}
    TDigestStream(const TDigestStream &) = delete;
    TDigestStream &operator=(const TDigestStream &) = delete;

    BinaryStream &Stream() { return fStream; }
    /// A vector as its length (int32) and its elements.
    void AddVector(const TVec &values);
    const QByteArray &Bytes() const { return fBytes; }
    TDigest Digest() const { return RipeMD128(fBytes); }

private:
    QByteArray fBytes;
    BinaryStream fStream;
};

/// Per test: at most this many type-curve tables and drawdown series.
inline constexpr int MaxDimlessBufferItems = 50;
inline constexpr int MaxBufferItems = 50;

/// One cached dimensionless type-curve table.
class TDimlessBufferItem : public TObject {
public:
    /// Keeps the method by reference (the catalogue's shared prototype) and
    /// copies the parameter values and the table. The fracture-block model
    /// is part of the key: the Moench curves depend on it.
    TDimlessBufferItem(const TMethod *AMethod, const std::vector<double> &AParams, const TMtx &AData,
                       bool AWithDerivation, TBlockGeometry AGeometry = bgSlab, TFlowState AFlowState = fsTransient);
    QString ClassName() const override { return QStringLiteral("TDimlessBufferItem"); }

    /// Same method object, same derivative flag, same block model, as many parameter values,
    /// as many rows, the same first and last time (column 0) when there are
    /// rows, and equal parameter values. Interior times are not compared:
    /// a type curve's grid follows from its end points and its length. A
    /// NaN never equals anything, so a key holding one never hits.
    virtual bool IsSame(const TMethod *AMethod, const std::vector<double> &AParams, const TMtx &ARequest,
                        bool AWithDerivation, TBlockGeometry AGeometry = bgSlab,
                        TFlowState AFlowState = fsTransient) const;

    const TMethod *M = nullptr;
    std::vector<double> MParams;
    /// Column 0 dimensionless time, 1 dimensionless drawdown, 2 the
    /// derivative when WithDerivation.
    TMtx Data;
    bool WithDerivation = false;
    TBlockGeometry Geometry = bgSlab;
    TFlowState FlowState = fsTransient;
};

/// One cached model drawdown series.
class TBufferItem : public TObject {
public:
    /// Keeps the digest and a copy of the series.
    TBufferItem(const TDigest &ADigest, const TMtx &TheData);
    QString ClassName() const override { return QStringLiteral("TBufferItem"); }

    /// All 16 bytes equal.
    virtual bool IsSame(const TDigest &ADigest) const { return ADigest == Digest; }

    /// Column 0 time in the test's time unit, 1 drawdown in its length unit,
    /// 2 the derivative when it was asked for.
    TMtx Data;
    TDigest Digest{};
};

/// Owning list of cache items, newest first, never longer than Capacity.
template <class T, int Capacity> class TResultCacheList : public TObjectListOf<T> {
public:
    TResultCacheList() : TObjectListOf<T>(true, Capacity) {}

    /// Puts the item in front and frees the oldest one beyond the capacity.
    void AddNewest(std::unique_ptr<T> item)
    {
        this->Insert(0, item.get());
        item.release();
        while (this->Count() > Capacity)
            this->FreeAt(Capacity);
    }
};

class TDimlessList : public TResultCacheList<TDimlessBufferItem, MaxDimlessBufferItems> {
public:
    QString ClassName() const override { return QStringLiteral("TDimlessList"); }
    /// The table of the newest matching item, or null; it stays owned by
    /// the item, so the caller copies it.
    virtual const TMtx *GetData(const TMethod *AMethod, const std::vector<double> &AParams, const TMtx &ARequest,
                                bool AWithDerivation, TBlockGeometry AGeometry = bgSlab,
                                TFlowState AFlowState = fsTransient) const;
};

class TBufferList : public TResultCacheList<TBufferItem, MaxBufferItems> {
public:
    QString ClassName() const override { return QStringLiteral("TBufferList"); }
    /// The series of the newest item with this digest, or null; it stays
    /// owned by the item, so the caller copies it.
    virtual const TMtx *GetData(const TDigest &ADigest) const;
};

} // namespace brv
