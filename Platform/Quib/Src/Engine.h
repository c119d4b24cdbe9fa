// The recognition engines: one a thread and a language list, started on first use and kept until the thread
// ends, since starting one costs far more than recognising a zone.
#pragma once

#include "Quib/Quib.h"

#include <string>

namespace tesseract
{
class TessBaseAPI;
}

namespace quib
{

// "eng", "eng+deu": names of letters, digits and '_' joined by '+', none of them the orientation data, which is
// no language of text. Nothing else may reach the engine, which takes a name as part of a path.
bool IsLanguageList(const char* languages);

// The calling thread's engine for the languages, or null with *result QUIB_NO_LANGUAGE.
tesseract::TessBaseAPI* ThreadEngine(const std::string& languages, QuibResult* result);

std::string DefaultLanguages();
void SetDefaultLanguages(std::string languages);

} // namespace quib
