// A word as recognition saw it: its shape, its letter range, status flags and the alternative words offered for
// it. Saved in place, its stored alternatives become exactly the mirror's list.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Zelto/ZeltoPhysical.h"

#include <list>
#include <string>

class VimaPWordInfo : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PWORDINFO;
    explicit VimaPWordInfo(const VimaPtr& parent) : VimaStoredNode(parent) {}
    tagVN GetType() const override { return NODE_TYPE; }

    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void Unsupported() override;
    void DumpNode(FILE* file) override;

    uint32_t m_status = 0;
    std::list<std::u16string> m_alternativeWords;

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    void ReadAlternatives();
    void WriteAlternatives();
};

// The word node: a node type without a store object, built only by the factory.
class VimaWord : public VimaNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_WORD;
    explicit VimaWord(const VimaPtr& parent) : VimaNode(parent) {}
    tagVN GetType() const override { return NODE_TYPE; }

    std::vector<uint8_t> m_buffer;
};
