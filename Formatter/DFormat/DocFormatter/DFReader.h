// The store readers: small objects, one per store object, that open it, walk its children with readers of
// their kinds, hand the object to the document formatter's callbacks, and close it again.
//
// Process runs Open (when closed), Read, Work and Close (when it opened the object). When Read or Work ends with
// an exception the reader closes what it opened before the exception leaves, so a failure never leaves a store
// object open. Each reader's own guards turn the failures of its walk into warnings, as its class says.
#pragma once

#include "Zelto/Zelto.h"

class CDocFormatter;
class DFOperation;

class CDFReader
{
public:
    enum State : int
    {
        OPEN = 1,
        CLOSED = 2,
    };

    CDFReader(CDocFormatter* formatter, _ZS_OBJID objId) : m_objID(objId), m_formatter(formatter) {}
    virtual ~CDFReader() { m_state = CLOSED; }
    CDFReader(const CDFReader&) = delete;
    CDFReader& operator=(const CDFReader&) = delete;

    virtual void Open() { m_state = OPEN; }
    virtual void Close() { m_state = CLOSED; }
    virtual void Read() = 0;
    virtual void Work() {}
    void Process();

    _ZS_OBJID m_objID;
    int m_state = CLOSED;
    _ZE_ERROR m_lastError = ZE_OK;
    CDocFormatter* m_formatter;

protected:
    // The open and close of a reader's own object: one store call each, only in the matching state.
    template <class Call>
    void OpenWith(Call call)
    {
        if (m_state != CLOSED)
            return;
        call();
        m_state = OPEN;
    }
    template <class Call>
    void CloseWith(Call call)
    {
        if (m_state != OPEN)
            return;
        call();
        m_state = CLOSED;
    }
};

// A storage: its logical document and every page of it.
class CDFReaderStorage : public CDFReader
{
public:
    CDFReaderStorage(CDocFormatter* formatter, _ZS_OBJID storageId);
    void Close() override;
    // Loads the logical document into the formatter's cache and takes in its pages. A page that cannot be read
    // is warned about and left out; the others are read all the same (m_unreadPages counts the left-out ones).
    void Read() override;
    // The storage's virtual page, which holds the document headers and footers; the null id when it has none.
    _ZS_OBJID GetVirtualPage();

    bool m_callerOwnsStorage = true;
    _ZS_OBJID m_logDocId{};
    int m_unreadPages = 0;
};

class CDFReaderLogDoc : public CDFReader
{
public:
    using CDFReader::CDFReader;
    void Open() override;
    void Close() override;
    void Read() override;
};

class CDFReaderPageHeader : public CDFReader
{
public:
    using CDFReader::CDFReader;
    void Open() override;
    void Close() override;
    void Read() override;
    void Work() override;

    _ZS_OBJID m_logpageID{};

private:
    void ReadArticles(const DFOperation& op);
    void ReadExtraFrames(const DFOperation& op);
    void ReadArealikes(const DFOperation& op);
};

// ---- The object readers below the page --------------------------------------------------------------------

class CDFPageObjectReader : public CDFReader
{
public:
    CDFPageObjectReader(CDocFormatter* formatter, _ZS_OBJID objId, _ZS_OBJID pageId)
        : CDFReader(formatter, objId), m_pageID(pageId)
    {
    }
    _ZS_OBJID m_pageID;
};

class CDFReaderArticle : public CDFPageObjectReader
{
public:
    using CDFPageObjectReader::CDFPageObjectReader;
    void Open() override;
    void Close() override;
    void Read() override;
    void Work() override;
};

class CDFReaderGroup : public CDFPageObjectReader
{
public:
    CDFReaderGroup(CDocFormatter* formatter, _ZS_OBJID objId, _ZS_OBJID pageId, int groupType)
        : CDFPageObjectReader(formatter, objId, pageId), m_groupType(groupType)
    {
    }
    void Open() override;
    void Close() override;
    void Read() override;

    int m_groupType;
};

// The readers of a group's paragraphs and tables carry the group and its governing type.
class CDFGroupedReader : public CDFPageObjectReader
{
public:
    CDFGroupedReader(CDocFormatter* formatter, _ZS_OBJID objId, _ZS_OBJID pageId, _ZS_OBJID groupId, int groupType)
        : CDFPageObjectReader(formatter, objId, pageId), m_groupID(groupId), m_groupType(groupType)
    {
    }
    _ZS_OBJID m_groupID;
    int m_groupType;
};

class CDFReaderTable : public CDFGroupedReader
{
public:
    using CDFGroupedReader::CDFGroupedReader;
    void Open() override;
    void Close() override;
    void Read() override;
};

class CDFReaderCell : public CDFGroupedReader
{
public:
    using CDFGroupedReader::CDFGroupedReader;
    void Open() override;
    void Close() override;
    void Read() override;
};

class CDFReaderParagraph : public CDFGroupedReader
{
public:
    using CDFGroupedReader::CDFGroupedReader;
    void Open() override;
    void Close() override;
    void Read() override;
    void Work() override;
};

class CDFReaderCrossRef : public CDFPageObjectReader
{
public:
    using CDFPageObjectReader::CDFPageObjectReader;
    void Open() override;
    void Close() override;
    void Read() override {}
    void Work() override;
};

// The readers of containers carry the id of the container that holds them.
class CDFContainedReader : public CDFPageObjectReader
{
public:
    CDFContainedReader(CDocFormatter* formatter, _ZS_OBJID objId, _ZS_OBJID pageId, _ZS_OBJID parentId)
        : CDFPageObjectReader(formatter, objId, pageId), m_parentID(parentId)
    {
    }
    _ZS_OBJID m_parentID;
};

class CDFReaderMColumn : public CDFContainedReader
{
public:
    using CDFContainedReader::CDFContainedReader;
    void Open() override;
    void Close() override;
    void Read() override;
};

class CDFReaderColumn : public CDFContainedReader
{
public:
    using CDFContainedReader::CDFContainedReader;
    void Open() override;
    void Close() override;
    void Read() override;
};

class CDFReaderFramed : public CDFContainedReader
{
public:
    using CDFContainedReader::CDFContainedReader;
    void Open() override;
    void Close() override;
    void Read() override;
};

class CDFReaderArea : public CDFContainedReader
{
public:
    using CDFContainedReader::CDFContainedReader;
    void Open() override;
    void Close() override;
    void Read() override {}
    void Work() override;
};
