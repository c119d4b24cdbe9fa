// The logical objects of a recognised page, made from its physical objects in the mirror tree: a logical rule line
// per physical rule line, a framed object per frame (nested in one another), an area per zone (placed in the
// innermost framed object that encloses it, or on the page), a logical table per physical table of a zone and a
// picture per picture area. Framed objects that cover a third of the page or more are released: their areas go
// onto the page. No store call; nothing is caught (the driver guards the whole step).
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

// The logical page must already carry its page size. TextAreas, TableAreas, PictureAreas and RunList are emptied
// first; ExtraFrames and RuleLines are appended to. RuleLines ends with the ignored zones, which leave the
// physical page.
void BuildLogPage(const VimaPtr& physicalPage, const VimaPtr& logicalPage, std::list<VimaPtr>& TextAreas,
                  std::list<VimaPtr>& TableAreas, std::list<VimaPtr>& PictureAreas, std::list<VimaPtr>& RunList,
                  std::list<VimaPtr>& ExtraFrames, std::list<VimaPtr>& RuleLines);

// The picture of a picture area, as the area's last child.
void CreateAreaPicture(const VimaPtr& area);
// The innermost framed object among the candidates (and the framed objects nested in them) whose box holds the
// node's box without being equal to it; true when one was found or the result was already set.
bool FindEnclosingFrame(const VimaPtr& node, const std::list<VimaPtr>& candidates, VimaPtr& result);
// Nests each framed object of the list (in increasing area) in the first later one that holds it; the list keeps
// the outermost ones. A nested framed object stays a child of the page too.
void NestFramedObjects(std::list<VimaPtr>& framed);
// Marks framed objects of at least a third of the page as extra, lists them and moves their children onto the page.
void ReleasePageSizedFrames(const VimaPtr& logicalPage, std::list<VimaPtr>& ExtraFrames);
