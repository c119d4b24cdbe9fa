// The reader of one page header: the root of the walk over a page's logical content.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFReader.h"
#include "Formatter/DFormat/DocFormatter/DFReaderWalk.h"

void CDFReaderPageHeader::Open()
{
    OpenWith(
        [&]
        {
            // The page is opened first because the logical page's id is asked of it. Opening both
            // belongs together: either both are open when this succeeds, or the page is closed
            // again.
            DF_MUST_PLAIN(m_lastError, L_PGOpenPage(m_objID));
            try
            {
                // The id is kept in the member because Close and Work use it without asking for it
                // again.
                DF_MUST_PLAIN(m_lastError, L_PGGetLogicalPage(m_objID, &m_logpageID));
                DF_MUST_PLAIN(m_lastError, L_LPGOpenLLogicalPage(m_logpageID));
            }
            catch (...)
            {
                // The page opened above is not left open by a failed open.
                L_PGClosePage(m_objID);
                // Rethrown so that the cleanup does not turn the failed open into a success.
                throw;
            }
        });
}

void CDFReaderPageHeader::Close()
{
    CloseWith(
        [&]
        {
            // Both closes run before either result is checked; checking at once would let a
            // failing logical page leave the page open. The order is the reverse of Open. The
            // logical page's error is checked first, so it comes out ahead of the page's when both
            // fail.
            const _ZE_ERROR logical = L_LPGCloseLLogicalPage(m_logpageID);
            const _ZE_ERROR page = L_PGClosePage(m_objID);
            DFCheckPlain(m_lastError, logical, "L_LPGCloseLLogicalPage( m_logpageID )", __FILE__, __LINE__);
            DFCheckPlain(m_lastError, page, "L_PGClosePage( m_objID )", __FILE__, __LINE__);
        });
}

void CDFReaderPageHeader::Read()
{
    DF_OPERATION(op, "CDFReaderPageHeader::Read()");
    GuardedWalk(op,
                [&]
                {
                    DF_MUST(op, m_lastError, L_PGGetLogicalPage(m_objID, &m_logpageID));
                    // One guard covers all three walks. If ReadArticles throws, the extra frames
                    // and the page's areas are skipped too, while what was already filed stays.
                    ReadArticles(op);
                    ReadExtraFrames(op);
                    ReadArealikes(op);
                });
    op.End();
}

// The three helpers have no guard of their own and take the caller's operation, so their failures
// end in Read as one warning.
void CDFReaderPageHeader::ReadArticles(const DFOperation& op)
{
    _ZS_OBJID articleId{};
    DF_MUST(op, m_lastError, L_LPGInitArticleIterator(m_logpageID, nullptr, L_FALSE));
    DF_MUST(op, m_lastError, L_LPGNextArticleId(m_logpageID, &articleId, nullptr));
    while (!IsNullId(articleId))
    {
        // m_objID, the page and not the logical page, goes down as the page id, since the
        // formatter's records are found by it.
        CDFReaderArticle(m_formatter, articleId, m_objID).Process();
        DF_MUST(op, m_lastError, L_LPGNextArticleId(m_logpageID, &articleId, nullptr));
    }
}

void CDFReaderPageHeader::ReadExtraFrames(const DFOperation& op)
{
    _ZS_OBJID frameId{};
    DF_MUST(op, m_lastError, L_LPGInitExtraLFramedIterator(m_logpageID, nullptr, L_FALSE));
    DF_MUST(op, m_lastError, L_LPGNextExtraLFramedId(m_logpageID, &frameId, nullptr));
    while (!IsNullId(frameId))
    {
        // Extra frames have no parent and pass L_NULL_ID, whereas containers lying on the page
        // itself pass the page's id.
        CDFReaderFramed(m_formatter, frameId, m_objID, L_NULL_ID).Process();
        DF_MUST(op, m_lastError, L_LPGNextExtraLFramedId(m_logpageID, &frameId, nullptr));
    }
}

void CDFReaderPageHeader::ReadArealikes(const DFOperation& op)
{
    _ZS_OBJID areaId{};
    L_OBJTYPE objType = L_OT_NONE;
    DF_MUST(op, m_lastError, L_LPGInitArealikeIterator(m_logpageID, nullptr, L_FALSE));
    DF_MUST(op, m_lastError, L_LPGNextArealikeId(m_logpageID, &areaId, &objType, nullptr));
    while (!IsNullId(areaId))
    {
        switch (objType)
        {
        case L_OT_LAREA:
            // The page id serves twice, as page and as parent. A page is not a recorded column, so
            // AddArea finds no match for it and files nothing for an area directly on the page.
            CDFReaderArea(m_formatter, areaId, m_objID, m_objID).Process();
            break;
        case L_OT_LCOLUMN:
            CDFReaderColumn(m_formatter, areaId, m_objID, m_objID).Process();
            break;
        case L_OT_LFRAMED:
            CDFReaderFramed(m_formatter, areaId, m_objID, m_objID).Process();
            break;
        case L_OT_LMULTICOLUMN:
            CDFReaderMColumn(m_formatter, areaId, m_objID, m_objID).Process();
            break;
        default:
            break;
        }
        // The breaks above leave only the switch, so this step also follows an unknown type and
        // the walk goes on.
        DF_MUST(op, m_lastError, L_LPGNextArealikeId(m_logpageID, &areaId, &objType, nullptr));
    }
}

// The page's fonts and styles; a failure here is the page's failure.
void CDFReaderPageHeader::Work()
{
    DF_OPERATION(op, "CDFReaderPageHeader::Work()");
    // Not a GuardedWalk: that would reduce a failure to a warning, while here it is raised to the
    // caller.
    try
    {
        _ZS_OBJID lLFontId{};
        DF_MUST(op, m_lastError, L_LPGInitLFontIterator(m_logpageID, nullptr, L_FALSE));
        // The fetch stands both in the loop's start and in its step, so the id is tested for null
        // before it is used and a page without fonts adds nothing.
        for (DF_MUST(op, m_lastError, L_LPGNextLFontId(m_logpageID, &lLFontId, nullptr)); !IsNullId(lLFontId);
             DF_MUST(op, m_lastError, L_LPGNextLFontId(m_logpageID, &lLFontId, nullptr)))
            m_formatter->AddFont(m_objID, lLFontId);

        _ZS_OBJID lLCharStyleId{};
        DF_MUST(op, m_lastError, L_LPGInitLCharStyleIterator(m_logpageID, nullptr, L_FALSE));
        for (DF_MUST(op, m_lastError, L_LPGNextLCharStyleId(m_logpageID, &lLCharStyleId, nullptr));
             !IsNullId(lLCharStyleId);
             DF_MUST(op, m_lastError, L_LPGNextLCharStyleId(m_logpageID, &lLCharStyleId, nullptr)))
            m_formatter->AddCharStyle(m_objID, lLCharStyleId);

        _ZS_OBJID lLParaStyleId{};
        DF_MUST(op, m_lastError, L_LPGInitLParaStyleIterator(m_logpageID, nullptr, L_FALSE));
        // The length passed is 0 because AddParaStyle adds to a running total. The style gets an
        // entry on the page, and a total of 120 already there stays 120.
        for (DF_MUST(op, m_lastError, L_LPGNextLParaStyleId(m_logpageID, &lLParaStyleId, nullptr));
             !IsNullId(lLParaStyleId);
             DF_MUST(op, m_lastError, L_LPGNextLParaStyleId(m_logpageID, &lLParaStyleId, nullptr)))
            m_formatter->AddParaStyle(m_objID, lLParaStyleId, 0);
    }
    catch (const _ZE_ERROR&)
    {
        op.Raise("Zelto Error !");
    }
    catch (...)
    {
        op.Raise("Internal Error !");
    }
    op.End();
}
