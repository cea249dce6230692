/*
 * Finds stored result matrices again by linear search, the first match winning. One list is keyed
 * by a digest alone; the other compares the method, its parameters and the requested rows
 * directly. Both return a pointer to the matrix inside the matching item, or null on a miss.
 */
#include "model/result_cache.h"

#include <cryptopp/ripemd.h>

namespace brv {

TDigest RipeMD128(const QByteArray &bytes)
{
    // CalculateDigest writes DIGESTSIZE bytes through a bare pointer, so an array of another size
    // must not compile.
    static_assert(CryptoPP::RIPEMD128::DIGESTSIZE == std::tuple_size_v<TDigest>);
    TDigest digest{};
    CryptoPP::RIPEMD128 hash;
    hash.CalculateDigest(digest.data(), reinterpret_cast<const CryptoPP::byte *>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
    return digest;
}

void TDigestStream::AddVector(const TVec &values)
{
    // The length goes first to keep neighbouring vectors apart: {1},{2,3} and {1,2},{3} would
    // otherwise give the same bytes.
    fStream.writeI32(values.Length());
    for (int i = 0; i < values.Length(); ++i)
        fStream.writeDouble(values[i]);
}

TDimlessBufferItem::TDimlessBufferItem(const TMethod *AMethod, const std::vector<double> &AParams,
                                       const TMtx &AData, bool AWithDerivation, TBlockGeometry AGeometry,
                                       TFlowState AFlowState)
    : M(AMethod), MParams(AParams), Data(AData), WithDerivation(AWithDerivation), Geometry(AGeometry),
      FlowState(AFlowState)
{
}

// Methods match by address and numbers exactly, without tolerance. Of the request, the row count
// and both ends of column 0 decide: 50 rows from 0.01 to 100 match any stored 50 rows with those
// ends.
bool TDimlessBufferItem::IsSame(const TMethod *AMethod, const std::vector<double> &AParams, const TMtx &ARequest,
                                bool AWithDerivation, TBlockGeometry AGeometry, TFlowState AFlowState) const
{
    if (AMethod != M || AWithDerivation != WithDerivation || AGeometry != Geometry || AFlowState != FlowState ||
        AParams.size() != MParams.size() ||
        ARequest.Rows() != Data.Rows())
        return false;
    if (ARequest.Rows() > 0) {
        const int last = ARequest.Rows() - 1;
        if (ARequest(0, 0) != Data(0, 0) || ARequest(last, 0) != Data(last, 0))
            return false;
    }
    // The sizes are known to be equal here. A NaN parameter differs even from itself, so it always
    // misses.
    for (std::size_t i = 0; i < AParams.size(); ++i)
        if (AParams[i] != MParams[i])
            return false;
    return true;
}

TBufferItem::TBufferItem(const TDigest &ADigest, const TMtx &TheData) : Data(TheData), Digest(ADigest) {}

const TMtx *TDimlessList::GetData(const TMethod *AMethod, const std::vector<double> &AParams, const TMtx &ARequest,
                                  bool AWithDerivation, TBlockGeometry AGeometry, TFlowState AFlowState) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsSame(AMethod, AParams, ARequest, AWithDerivation, AGeometry, AFlowState))
            return &Items(i)->Data;
    return nullptr;
}

const TMtx *TBufferList::GetData(const TDigest &ADigest) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsSame(ADigest))
            return &Items(i)->Data;
    return nullptr;
}

} // namespace brv
