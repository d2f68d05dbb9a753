// ContentDocument.hpp -- a content file's JSON document for as long as its reader runs, freed
// children first when it goes (JsonDocument::Release): half the work of nlohmann's own way,
// and start-up frees every document it reads.
#pragma once

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/JsonDocument.hpp"

namespace game {

class ContentDocument {
public:
    explicit ContentDocument(std::optional<nlohmann::json> doc) : _doc(std::move(doc)) {}
    ~ContentDocument() {
        if (_doc) engine::JsonDocument::Release(*_doc);
    }
    ContentDocument(const ContentDocument&) = delete;
    ContentDocument& operator=(const ContentDocument&) = delete;

    // False when the file could not be read or parsed (the diagnostics say why).
    explicit operator bool() const { return _doc.has_value(); }
    const nlohmann::json& operator*() const { return *_doc; }

private:
    std::optional<nlohmann::json> _doc;
};

}  // namespace game
