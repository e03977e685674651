// A widget with a maximum width and height on top of the toolkit's minimum, also while it keeps its
// aspect ratio under anchors.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/ui/UIWidget.h"

// The cap applies whatever the maximum is: a maximum of 0, or one below the minimum, gives the
// minimum size. While anchored with a kept aspect ratio the side that follows is capped too (halves
// round to even); a free aspect ratio is not capped during anchoring.
class UIWidgetMaxSize : public engine::UIWidget {
public:
    virtual int maxWidth() const { return mMaxWidth; }
    virtual void maxWidth(int value) { mMaxWidth = value; }
    virtual int maxHeight() const { return mMaxHeight; }
    virtual void maxHeight(int value) { mMaxHeight = value; }
    bool hasMaxWidth() const { return maxWidth() > GetMinWidth(); }
    bool hasMaxHeight() const { return maxHeight() > GetMinHeight(); }

    void SetWidth(int width) override;
    void SetHeight(int height) override;
    // The toolkit's own placing, through the capped setters.
    void SetRect(float x, float y, float width, float height) override;

    static void DescribeFields(engine::FieldTable<UIWidgetMaxSize>& f);

    int mMaxWidth = 0;
    int mMaxHeight = 0;

protected:
    void OnAnchor(float left, float bottom, float right, float top) override;
};
