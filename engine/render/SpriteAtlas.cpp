// Atlas description reading.
#include "engine/render/SpriteAtlas.h"

#include <pugixml.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Line numbers of offsets into one text, counted on from the last offset asked for: asked in
// increasing order (as the document's elements come), the text is read once in all.
class LineCounter {
public:
    // Keeps a reference, not a copy, so the text must outlive the counter.
    explicit LineCounter(const std::string& text) : m_Text(text) {}
    // Moves m_At forward to the offset and adds one for each newline passed. In "a\nb\nc", offset
    // 2 passes one newline and gives 2; asking for 4 next reads only two more characters and gives
    // 3. A negative offset, which stands for an unknown place, gives 0, and an offset past the end
    // counts as the end.
    int At(ptrdiff_t offset) {
        if (offset < 0) return 0;
        const size_t end =
            static_cast<size_t>(offset) < m_Text.size() ? static_cast<size_t>(offset) : m_Text.size();
        // Going back cannot be counted from the last place, so the count starts again at the first
        // line.
        if (end < m_At) m_At = 0, m_Line = 1;
        for (; m_At < end; ++m_At) m_Line += m_Text[m_At] == '\n';
        return m_Line;
    }

private:
    const std::string& m_Text;
    size_t m_At = 0;
    int m_Line = 1;
};

// Keeps the trailing slash so that a file name can be appended directly: "maps/Tiles.atlas" gives
// "maps/". A path without a slash gives an empty prefix, which leaves the image name as it is.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Cuts at the first dot, so "maps/Tiles.v2.atlas" gives "Tiles". A name that starts with a dot is
// kept whole, since cutting it would leave nothing.
std::string StemOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFromFile(const std::string& path) {
    std::string text, error;
    if (!Files::ReadText(path, text, &error)) {
        Log::Error("cannot read the atlas " + path + ": " + error, "SpriteAtlas");
        return nullptr;
    }
    std::string folder = FolderOf(path);
    // The lambda holds folder by reference, which works because Parse calls the loader before it
    // returns and does not keep it.
    auto atlas =
        Parse(text, path, [&](const std::string& image) { return Texture::LoadFromFile(folder + image); });
    if (atlas) atlas->m_Name = StemOf(path);
    return atlas;
}

// Problems with the document, its root or its image end the parse with null. A problem with one
// entry only skips that entry, so the result may hold fewer sprites than the file lists, even
// none.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& text, const std::string& sourceName,
                                                const ImageLoader& loadImage) {
    pugi::xml_document doc;
    // load_buffer parses a copy and leaves text unchanged, so the offsets pugixml reports can be
    // looked up in text for line numbers.
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
    if (!r) {
        Log::Error(sourceName + ":" + std::to_string(LineCounter(text).At(r.offset)) + ": " + r.description(),
                   "SpriteAtlas");
        return nullptr;
    }
    pugi::xml_node root = doc.child("atlas");
    if (!root) {
        Log::Error(sourceName + ": no <atlas> element", "SpriteAtlas");
        return nullptr;
    }
    // A description without a version counts as version 1.
    if (root.attribute("version").as_int(1) > 1) {
        Log::Error(
            sourceName + ": atlas version " + root.attribute("version").value() + " is newer than this game",
            "SpriteAtlas");
        return nullptr;
    }
    std::string image = root.attribute("image").value();
    if (image.empty()) {
        Log::Error(sourceName + ": the atlas names no image", "SpriteAtlas");
        return nullptr;
    }
    // An empty std::function would throw when called, so a missing loader is treated as an image
    // that failed to load.
    std::shared_ptr<Texture> texture = loadImage ? loadImage(image) : nullptr;
    if (!texture) {
        Log::Error(sourceName + ": cannot load the atlas image " + image, "SpriteAtlas");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->m_Name = StemOf(sourceName);
    atlas->m_Texture = texture;
    // These are the defaults for entries that do not set their own values. With pivotX="0" on the
    // atlas, a sprite without pivotX gets 0 and one with pivotX="0.5" gets 0.5.
    float ppu = root.attribute("pixelsPerUnit").as_float(16.0f);
    float px = root.attribute("pivotX").as_float(0.5f);
    float py = root.attribute("pivotY").as_float(0.5f);
    LineCounter lines(text);
    for (pugi::xml_node n : root.children()) {
        // Text between the elements is a child node too and must not be reported as an unknown
        // element.
        if (n.type() != pugi::node_element) continue;
        const std::string where = sourceName + ":" + std::to_string(lines.At(n.offset_debug()));
        if (std::string(n.name()) != "sprite") {
            Log::Error(where + ": unknown element <" + n.name() + ">", "SpriteAtlas");
            continue;
        }
        std::string name = n.attribute("name").value();
        int w = n.attribute("w").as_int(0), h = n.attribute("h").as_int(0);
        if (name.empty() || w <= 0 || h <= 0) {
            Log::Error(where + ": a sprite needs a name and a size", "SpriteAtlas");
            continue;
        }
        // The first sprite of a name wins. Letting a repeat through would put its name into
        // m_Order twice while the map kept one sprite.
        if (atlas->m_Sprites.count(name)) {
            Log::Error(where + ": the sprite " + name + " is named twice", "SpriteAtlas");
            continue;
        }
        int x = n.attribute("x").as_int(0), y = n.attribute("y").as_int(0);
        // Sprite::Create would clip such a rect and quietly give a smaller sprite. In an image 64
        // wide, x 56 with w 16 ends at 72 and is refused here.
        if (x < 0 || y < 0 || x + w > texture->Width() || y + h > texture->Height()) {
            Log::Error(where + ": the sprite " + name + " lies outside the image " + image, "SpriteAtlas");
            continue;
        }
        Vector2 pivot{n.attribute("pivotX").as_float(px), n.attribute("pivotY").as_float(py)};
        auto sprite = Sprite::Create(texture, Rect{float(x), float(y), float(w), float(h)}, pivot,
                                     n.attribute("pixelsPerUnit").as_float(ppu), name);
        if (!sprite) continue;
        // The map and the order list grow together, so each listed name has a sprite and
        // GetSpriteCount can use the list's size.
        atlas->m_Sprites.emplace(name, sprite);
        atlas->m_Order.push_back(name);
    }
    return atlas;
}

// Uses find, which does not add an entry for an unknown name as operator[] would. Parse stores no
// null sprites, so null means that the name is not there.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = m_Sprites.find(name);
    return it == m_Sprites.end() ? nullptr : it->second;
}

}  // namespace engine
