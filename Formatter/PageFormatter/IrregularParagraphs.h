// Irregular paragraphs: a paragraph that runs on from one rectangle of an irregular text area into the next is
// joined into the paragraph it continues. The caller guards the worker.
#pragma once

#include "Formatter/PageFormatter/FmtPara.h"

#include <list>

void IrrergularParas(std::list<VimaPtr>& TextAreas);
// Marks the second paragraph (m_continues -1) and answers true when it continues the first.
bool ContinuesParagraph(const VimaPtr& area, FmtPara& p1, FmtPara& p2);
// The index of the first rectangle of the area's shape that holds the paragraph's centre; -1 for none.
int32_t AreaRectIndex(const VimaShape& areaShape, const VimaShape& paraShape);
