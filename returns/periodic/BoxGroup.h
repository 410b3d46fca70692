#pragma once

#include <vector>

// A group of an official model's boxes as the form draws it: a title, the column
// headings, and rows of a caption and the numbers of its boxes; an empty number leaves its
// column free (a quota with no rate).
struct BoxGroup {
    struct Row {
        const char* caption;
        std::vector<const char*> boxes;
    };
    const char* title;
    std::vector<const char*> headings;
    std::vector<Row> rows;
};
