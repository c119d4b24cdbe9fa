// The one load/save protocol of the mirror classes, and the check of a store call.
//
// A mirror class derives from VimaStoredNode and states its store table in DescribeStore; the protocol below runs
// the entries it needs for each operation. The table names the calls exactly as a failure logs them:
//
//     void VimaLArticle::DescribeStore(VimaStoreTable& table)
//     {
//         table.Open(VIMA_CALL(L_LARTOpenLArticle(m_ownID)));
//         table.Close(VIMA_CALL(L_LARTCloseLArticle(m_ownID)));
//         table.Field(VIMA_CALL(L_LARTGetLevel(m_ownID, &m_level)), VIMA_CALL(L_LARTSetLevel(m_ownID, m_level)));
//         table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_LAGetShape(m_ownID, &value)),
//                     VIMA_CALL(L_LASetShape(m_ownID, m_shape.AsStoreShape())));
//         table.Children(VIMA_CALL(L_LARTInitLGrouplikeIterator(m_ownID, NULL, L_FALSE)),
//                        VIMA_NEXT(L_LARTNextLGrouplikeId(m_ownID, &child, &type, NULL)));
//         table.SavedChildren({VN_LARTICLE, VN_LGROUP});
//         table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLArticle(parentId)),
//                     VIMA_ADD(L_LPGInsertLArticle(parentId, afterId)),
//                     VIMA_CALL(L_LPGInsertThisLArticle(parentId, afterId)));
//         table.TakeOut(VIMA_CALL(L_LARTSave(m_ownID)));
//         table.Remove(VIMA_CALL(L_LARTDeleteLArticle(m_ownID)));
//     }
//
// Entries:
// - Open, Close: the object's open and close calls. Every Read and Save opens and closes in pairs; the close runs
//   also when a step throws, and only when the open succeeded, so that a failed open takes no one else's open.
// - Field(get, set): one attribute, read with the get call in Read and written with the set call in
//   WriteAttributes, in the order of the Field entries. Field(member, VIMA_GET_AS(StoreType, call), set) reads
//   into a store value `value` and assigns it to the member only when the call succeeded, so a failed Get never
//   leaves a store pointer behind. OnRead and OnWrite run the class's own code at that point of the order.
// - Children(init, next[, fixed type]): one kind of stored children. The next call yields `child` and `type`; a
//   next call without a type out parameter gives the fixed type. A null id or a failed next ends the list.
// - SavedChildren({types}, kind): which children Save and DeleteChildren pass on, and the parent-kind value the
//   children's Save receives (the class's own type unless given).
// - Place(parent type, add, insert, insertThis): how the object is created or put back under a parent of that
//   node type; `parentId` and `afterId` name the parent and the preceding sibling (null: first).
// - TakeOut, Remove: the save call that takes the object out for a move, and the delete call.
// - RegisterOnSave: register the node also when Save opens an object that already has an id.
//
// Failure: a failed store call is logged with L_NewError (module "VIMA", the source file and line of the table
// entry, the call's text, its code, the null id, indent 2) and counted in the tree's registry. Page-tree classes go
// on with the next step; a class whose FailurePolicy is Throw throws the code as _ZE_ERROR, and ZE_BAD_PLACE for
// an add that gave the null id. An add that gives the null id ends Save after logging it.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <initializer_list>
#include <utility>
#include <vector>

// A store call and the text it is logged under.
template <class F>
struct VimaStoreCall
{
    const char* text;
    const char* file;
    int line;
    F call;
};

template <class F>
VimaStoreCall<F> VimaMakeCall(const char* text, const char* file, int line, F call)
{
    return {text, file, line, std::move(call)};
}

#define VIMA_CALL(expr) VimaMakeCall(#expr, __FILE__, __LINE__, [&]() -> _ZE_ERROR { return expr; })
// A type and a parameter's name cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VIMA_GET_AS(StoreType, expr)                                                                                   \
    VimaMakeCall(#expr, __FILE__, __LINE__, [&](StoreType& value) -> _ZE_ERROR { return expr; })
#define VIMA_NEXT(expr)                                                                                                \
    VimaMakeCall(#expr, __FILE__, __LINE__,                                                                            \
                 [&](_ZS_OBJID& child, [[maybe_unused]] L_OBJTYPE& type) -> _ZE_ERROR { return expr; })
// NOLINTEND(bugprone-macro-parentheses)
#define VIMA_ADD(expr)                                                                                                 \
    VimaMakeCall(#expr, __FILE__, __LINE__,                                                                            \
                 [&]([[maybe_unused]] _ZS_OBJID parentId, [[maybe_unused]] _ZS_OBJID afterId) -> _ZS_OBJID             \
                 { return expr; })
#define VIMA_PLACE_CALL(expr)                                                                                          \
    VimaMakeCall(#expr, __FILE__, __LINE__,                                                                            \
                 [&]([[maybe_unused]] _ZS_OBJID parentId, [[maybe_unused]] _ZS_OBJID afterId) -> _ZE_ERROR             \
                 { return expr; })

// Checks a store call inside a node's own code: logs and counts a failure; true on success.
#define VIMA_CHECK(expr) CheckStoreCall((expr), #expr, __FILE__, __LINE__)
// Checks an add call inside a node's own code: logs and counts a null id as a failed call; gives the id.
#define VIMA_CHECK_ADD(expr) CheckAddCall((expr), #expr, __FILE__, __LINE__)

enum class VimaFailurePolicy
{
    LogAndGoOn, // page-tree classes: log, count, go on with the next step
    Throw,      // document-level classes: log, then throw the code
};

// Logs a failed store call of the node. Returns true when the result is success.
bool VimaCheckStoreCall(VimaNode& node, VimaFailurePolicy policy, _ZE_ERROR result, const char* text, const char* file,
                        int line);

// The table a class states; the protocol visits it once per step and runs the entries of that step.
class VimaStoreTable
{
public:
    enum class Step
    {
        Open,
        Close,
        ReadFields,
        WriteFields,
        CollectChildren,
        Describe, // only the plain facts: saved children, places, register-on-save
        Add,
        Insert,
        InsertThis,
        TakeOut,
        Remove,
    };

    VimaStoreTable(VimaNode& node, VimaFailurePolicy policy, Step step) : m_node(node), m_policy(policy), m_step(step)
    {
    }

    template <class F>
    void Open(const VimaStoreCall<F>& c)
    {
        if (m_step == Step::Open)
            m_opened = Check(c.call(), c);
    }
    template <class F>
    void Close(const VimaStoreCall<F>& c)
    {
        if (m_step == Step::Close)
            Check(c.call(), c);
    }
    template <class G, class S>
    void Field(const VimaStoreCall<G>& get, const VimaStoreCall<S>& set)
    {
        if (m_step == Step::ReadFields)
            Check(get.call(), get);
        else if (m_step == Step::WriteFields)
            Check(set.call(), set);
    }
    template <class Member, class G, class S>
    void Field(Member& member, const VimaStoreCall<G>& get, const VimaStoreCall<S>& set)
    {
        if (m_step == Step::ReadFields)
            ReadInto(member, get);
        else if (m_step == Step::WriteFields)
            Check(set.call(), set);
    }
    template <class F>
    void OnRead(F code)
    {
        if (m_step == Step::ReadFields)
            code();
    }
    template <class F>
    void OnWrite(F code)
    {
        if (m_step == Step::WriteFields)
            code();
    }
    template <class I, class N>
    void Children(const VimaStoreCall<I>& init, const VimaStoreCall<N>& next, L_OBJTYPE fixedType = L_OT_NONE)
    {
        if (m_step == Step::CollectChildren && Check(init.call(), init))
            CollectFrom(next, fixedType);
    }
    void SavedChildren(std::initializer_list<tagVN> types, int32_t parentKind = -1)
    {
        if (m_step == Step::Describe)
        {
            m_savedChildren.assign(types);
            m_parentKind = parentKind;
        }
    }
    template <class A, class I, class P>
    void Place(tagVN parentType, const VimaStoreCall<A>& add, const VimaStoreCall<I>& insert,
               const VimaStoreCall<P>& insertThis)
    {
        if (m_step == Step::Describe)
            m_places.push_back(parentType);
        if (parentType != m_parentType)
            return;
        m_placeFound = true;
        if (m_step == Step::Add)
            RunAdd(add);
        else if (m_step == Step::Insert)
            RunAdd(insert);
        else if (m_step == Step::InsertThis)
            Check(insertThis.call(m_parentId, m_afterId), insertThis);
    }
    template <class F>
    void TakeOut(const VimaStoreCall<F>& c)
    {
        if (m_step == Step::TakeOut)
        {
            m_entryFound = true;
            Check(c.call(), c);
        }
    }
    template <class F>
    void Remove(const VimaStoreCall<F>& c)
    {
        if (m_step == Step::Remove)
        {
            m_entryFound = true;
            Check(c.call(), c);
        }
    }
    void RegisterOnSave()
    {
        if (m_step == Step::Describe)
            m_registerOnSave = true;
    }

    // ---- For the protocol ------------------------------------------------------------------------------------
    void SetPlacement(tagVN parentType, _ZS_OBJID parentId, _ZS_OBJID afterId)
    {
        m_parentType = parentType;
        m_parentId = parentId;
        m_afterId = afterId;
    }
    bool PlaceFound() const { return m_placeFound; }
    // Whether the open entry succeeded (true when the class has none): only an object opened is closed again.
    bool Opened() const { return m_opened; }
    bool EntryFound() const { return m_entryFound; }
    _ZS_OBJID AddedId() const { return m_addedId; }
    const char* AddText() const { return m_addText; }
    const std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>>& Collected() const { return m_collected; }
    const std::vector<tagVN>& SavedChildTypes() const { return m_savedChildren; }
    const std::vector<tagVN>& Places() const { return m_places; }
    int32_t ParentKind() const { return m_parentKind; }
    bool RegistersOnSave() const { return m_registerOnSave; }

private:
    template <class F>
    bool Check(_ZE_ERROR result, const VimaStoreCall<F>& c)
    {
        return VimaCheckStoreCall(m_node, m_policy, result, c.text, c.file, c.line);
    }
    template <class Member, class G>
    void ReadInto(Member& member, const VimaStoreCall<G>& get)
    {
        using Value = std::remove_cvref_t<decltype(ArgumentOf(&G::operator()))>;
        Value value{};
        if (Check(get.call(value), get))
            member = value;
    }
    template <class L, class A>
    static A ArgumentOf(_ZE_ERROR (L::*)(A&) const);
    template <class N>
    void CollectFrom(const VimaStoreCall<N>& next, L_OBJTYPE fixedType)
    {
        for (;;)
        {
            _ZS_OBJID child{};
            L_OBJTYPE type = fixedType;
            if (!Check(next.call(child, type), next) || IsNullId(child))
                return;
            m_collected.emplace_back(fixedType != L_OT_NONE ? fixedType : type, child);
        }
    }
    template <class F>
    void RunAdd(const VimaStoreCall<F>& c)
    {
        m_addedId = c.call(m_parentId, m_afterId);
        m_addText = c.text;
        m_addFile = c.file;
        m_addLine = c.line;
    }

    VimaNode& m_node;
    VimaFailurePolicy m_policy;
    Step m_step;
    tagVN m_parentType = VN_NODE;
    _ZS_OBJID m_parentId{};
    _ZS_OBJID m_afterId{};
    bool m_placeFound = false;
    bool m_entryFound = false;
    bool m_opened = true;
    _ZS_OBJID m_addedId{};
    const char* m_addText = "";
    std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>> m_collected;
    std::vector<tagVN> m_savedChildren;
    std::vector<tagVN> m_places;
    int32_t m_parentKind = -1;
    bool m_registerOnSave = false;

public:
    const char* m_addFile = "";
    int m_addLine = 0;
};

// A mirror class that follows the protocol: Load, Save, WriteAttributes, AddTo, InsertAfter, MoveAfter, Delete
// and DeleteChildren come from its store table.
class VimaStoredNode : public VimaNode
{
public:
    using VimaNode::VimaNode;

    void Load(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void WriteAttributes() override;
    void DeleteChildren() override;
    void Delete() override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void AddTo(const VimaPtr& parent) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;

    // Reads the own object and collects the children's ids; the children themselves are built by LoadChildren.
    virtual void Read();
    virtual void LoadChildren(VimaLoadFilter filter);
    virtual VimaFailurePolicy FailurePolicy() const { return VimaFailurePolicy::LogAndGoOn; }

    // Checks a store call of the class's own code; see VIMA_CHECK.
    bool CheckStoreCall(_ZE_ERROR result, const char* text, const char* file, int line)
    {
        return VimaCheckStoreCall(*this, FailurePolicy(), result, text, file, line);
    }
    // Checks an add call of the class's own code; see VIMA_CHECK_ADD. A failed add logs as the protocol's own do.
    _ZS_OBJID CheckAddCall(_ZS_OBJID added, const char* text, const char* file, int line)
    {
        if (IsNullId(added))
            CheckStoreCall(FailurePolicy() == VimaFailurePolicy::Throw ? ZE_BAD_PLACE : ZE_STORE_ERROR, text, file,
                           line);
        return added;
    }

protected:
    virtual void DescribeStore(VimaStoreTable& table) = 0;
    // Runs one step of the table.
    VimaStoreTable Run(VimaStoreTable::Step step);

    // The children read by the last Read, in store order.
    std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>> m_collectedChildren;

private:
    _ZS_OBJID Create(VimaStoreTable::Step step, const VimaPtr& parent, const VimaPtr& sibling);
    static bool IsSavedChild(const VimaStoreTable& facts, tagVN type);
};
