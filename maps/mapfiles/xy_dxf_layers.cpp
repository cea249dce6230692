// Layers of a DXF map file, their colours, and the layer side file that
// keeps a drawing's layer colours and visibility between loads.
#include "maps/mapfiles/xy_dxf.h"

#include "platform/ini_file.h"
#include "platform/settings_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace brv {

namespace {

// Bounds for the counts of a side file: more layers than the file has keys
// cannot be meant, and no layer has more colours than the DXF colour table
// has numbers.
constexpr int kMaxSideFileLayers = 100000;
constexpr int kMaxLayerColours = 256;

QString ij(const char *key, int i, int j) { return QString::fromLatin1(key) + QString::number(i) + QString::number(j); }
QString ik(const char *key, int i) { return QString::fromLatin1(key) + QString::number(i); }

} // namespace

// ---- colour pairs ---------------------------------------------------------

TColor TDXFColorList::GetColor(int i) const
{
    // An index outside the list reads as colour 0, so a layer without any pairs reports 0 as its
    // current colour. The setters below ignore such an index.
    return i >= 0 && i < Count() ? List[static_cast<std::size_t>(i)].second : 0;
}

TColor TDXFColorList::GetOrgColor(int i) const
{
    return i >= 0 && i < Count() ? List[static_cast<std::size_t>(i)].first : 0;
}

void TDXFColorList::SetColor(int i, TColor c)
{
    if (i >= 0 && i < Count())
        List[static_cast<std::size_t>(i)].second = c;
}

void TDXFColorList::SetorgColor(int i, TColor c)
{
    if (i >= 0 && i < Count())
        List[static_cast<std::size_t>(i)].first = c;
}

void TDXFLayer::SetColor(int i, TColor c)
{
    // The old current colour is read before line and pair change, because it picks the entities to
    // recolour: with the pair (7, 3) and a new colour 5, entities coloured 3 become 5 and the pair
    // becomes (7, 5). Without an owner only the pair changes.
    const TColor current = Colors.GetColor(i);
    if (Owner)
        for (int k : Owner->EntitiesOn(Name)) {
            TDXFAbstract *e = Owner->CDXF[static_cast<std::size_t>(k)].get();
            if (e->GetColor() == current)
                e->SetColor(c);
        }
    Colors.SetColor(i, c);
}

// ---- layer list -----------------------------------------------------------

void TDXFLayers::Delete(int index)
{
    // Erasing destroys the layer, since the list owns it, and moves later layers down by one
    // index. Pointers to it from LayerOf or GetLayers dangle afterwards.
    if (index >= 0 && index < GetCount())
        LayersList.erase(LayersList.begin() + index);
}

// Compares addresses, not names, so two layers of the same name are told apart.
int TDXFLayers::IndexOf(const TDXFLayer *layer) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (LayersList[static_cast<std::size_t>(i)].get() == layer)
            return i;
    return -1;
}

// Exact, case-sensitive match by linear search. The DXF reader adds layer table entries without
// looking for duplicates, so a name can occur twice; the first one wins.
TDXFLayer *TDXFLayers::LayerOf(const QString &name) const
{
    for (const auto &l : LayersList)
        if (l->Name == name)
            return l.get();
    return nullptr;
}

bool TDXFLayers::GetVisible(const QString &s) const
{
    const TDXFLayer *l = LayerOf(s);
    return l && l->Visible;
}

// Changes the layer's flag and its entities together, whereas TXYDXF::SetLayerVisible changes the
// flag alone. An unknown name changes nothing.
void TDXFLayers::SetVisible(const QString &s, bool value)
{
    TDXFLayer *l = LayerOf(s);
    if (!l)
        return;
    l->Visible = value;
    for (int k : Owner->EntitiesOn(s))
        Owner->CDXF[static_cast<std::size_t>(k)]->SetVisible(value);
}

// ---- layer queries --------------------------------------------------------

TColor TXYDXF::LayerColor(const QString &layer) const
{
    // Without a name, a layer list or a matching layer the answer is DXFDefaultColor.
    if (layer.isEmpty() || !Layers)
        return DXFDefaultColor;
    const TDXFLayer *l = Layers->LayerOf(layer);
    return l ? l->GetColor(0) : DXFDefaultColor;
}

bool TXYDXF::LayerVisible(const QString &layer) const { return Layers && Layers->GetVisible(layer); }

void TXYDXF::SetLayerVisible(const QString &layer, bool visible)
{
    if (TDXFLayer *l = Layers ? Layers->LayerOf(layer) : nullptr)
        l->Visible = visible;
}

// Recolours entities only: the layer's colour pairs stay as they are, unlike with
// TDXFLayer::SetColor.
void TXYDXF::ChangeLayerColor(const QString &layer, TColor color, TColor baseColor)
{
    for (int k : EntitiesOn(layer)) {
        TDXFAbstract *e = CDXF[static_cast<std::size_t>(k)].get();
        if (e->GetColor() == baseColor)
            e->SetColor(color);
    }
}

// ---- side file ------------------------------------------------------------

namespace {

// Removes, from the last to the first, every layer that no entity lies on.
void dropUnusedLayers(TXYDXF &m)
{
    // Going backwards keeps the indexes still to be visited valid: going forwards, deleting layer
    // 1 would move layer 2 into its place and the loop would step over it. Emptiness comes from
    // the layer index, which must be up to date with the entities' layer names.
    for (int i = m.Layers->GetCount() - 1; i >= 0; --i)
        if (m.EntitiesOn(m.Layers->GetLayers(i)->Name).empty())
            m.Layers->Delete(i);
}

bool hasCurrentColour(const TDXFLayer &l, TColor c)
{
    for (const auto &p : l.Colors.List)
        if (p.second == c)
            return true;
    return false;
}

} // namespace

// Completes the layers read from the drawing's layer table: a layer that entities name but the
// table lacks is added with its first entity's colour, and further colours follow as pairs. Layers
// must already exist.
void TXYDXF::CreateLayerStructure(IniAccess &ini)
{
    for (const auto &e : CDXF)
        if (!Layers->LayerOf(e->Lay())) {
            auto l = std::make_unique<TDXFLayer>(this, e->Lay());
            l->Colors.AddMain(e->GetColor());
            l->Visible = true;
            Layers->Add(std::move(l));
        }
    dropUnusedLayers(*this);
    // Built after the unused layers are dropped, because it holds plain pointers that a deletion
    // would leave dangling. It keeps every layer of a name, where LayerOf would find only the
    // first, and saves a list search per entity.
    QHash<QString, std::vector<TDXFLayer *>> byName;
    for (const auto &l : Layers->LayersList)
        byName[l->Name].push_back(l.get());
    for (const auto &e : CDXF)
        for (TDXFLayer *l : byName.value(e->Lay()))
            if (!hasCurrentColour(*l, e->GetColor()))
                l->Colors.AddMain(e->GetColor());
    // Clears the section first, so that numbered keys from a longer, earlier layer list do not
    // remain beside the new ones.
    ini.EraseSection(Layer);
    Store(ini);
}

void TXYDXF::Store(IniAccess &ini) const
{
    const QString section = Layer;
    // This flag marks the section as filled; ApplySideFile reads the layers back only where it is
    // set.
    ini.WriteBool(section, QStringLiteral("Structure"), true);
    ini.WriteInteger(section, QStringLiteral("Count"), Layers->GetCount());
    for (int i = 0; i < Layers->GetCount(); ++i) {
        const TDXFLayer *l = Layers->GetLayers(i);
        ini.WriteInteger(section, ik("ColorCount", i), l->GetCount());
        for (int j = 0; j < l->GetCount(); ++j) {
            ini.WriteInteger(section, ij("Color", i, j), l->GetColor(j));
            ini.WriteInteger(section, ij("OrgColor", i, j), l->GetOrgColor(j));
        }
        ini.WriteString(section, ik("Layer", i), l->Name);
        ini.WriteBool(section, ik("Visible", i), true);
    }
}

// Replaces the whole layer list, including what the drawing's layer table gave. An entity layer
// that the side file does not name ends up without a TDXFLayer.
void TXYDXF::ReadLayerStructure(IniAccess &ini)
{
    const QString section = Layer;
    Layers->Clear();
    // Every layer needs its own "Layer<i>" key, so a count beyond the keys
    // present cannot be meant.
    const int keys = static_cast<int>(ini.ReadSection(section).size());
    // A negative or missing count gives 0, and a count of 5000 in a section of 12 keys gives at
    // most 12 rounds.
    const int count =
        std::clamp(ini.ReadInteger(section, QStringLiteral("Count"), 0), 0, std::min(keys, kMaxSideFileLayers));
    for (int i = 0; i < count; ++i) {
        const QString name = ini.ReadString(section, ik("Layer", i), QString());
        if (name.isEmpty())
            continue;
        auto l = std::make_unique<TDXFLayer>(this, name);
        const int n = std::clamp(ini.ReadInteger(section, ik("ColorCount", i), 1), 0, kMaxLayerColours);
        for (int j = 0; j < n; ++j) {
            l->Colors.AddMain(ini.ReadInteger(section, ij("OrgColor", i, j), 0));
            // AddMain has just appended pair j with both colours equal to the original, so
            // SetColor looks for entities in the original colour and gives them the stored one.
            l->SetColor(j, ini.ReadInteger(section, ij("Color", i, j), 0));
        }
        l->Visible = ini.ReadBool(section, ik("Visible", i), true);
        Layers->Add(std::move(l));
    }
    for (const auto &l : Layers->LayersList)
        for (int k : EntitiesOn(l->Name)) {
            TDXFAbstract *e = CDXF[static_cast<std::size_t>(k)].get();
            for (const auto &p : l->Colors.List)
                if (e->GetColor() == p.first)
                    e->SetColor(p.second);
            e->SetVisible(l->Visible);
        }
    // Runs last, and removes layers the side file names but on which this drawing has no entity.
    dropUnusedLayers(*this);
}

QString TXYDXF::LegacySideFile(const QString &fileName)
{
    // The suffix follows the full name, as in map.dxf.INI. When neither spelling exists the
    // upper-case path is still returned, so callers must check that the file exists.
    const QString upper = fileName + QStringLiteral(".INI");
    if (QFileInfo::exists(upper))
        return upper;
    const QString lower = fileName + QStringLiteral(".ini");
    return QFileInfo::exists(lower) ? lower : upper;
}

QString TXYDXF::SideFile(const QString &fileName)
{
    const QString folder = QFileInfo(SettingsStore::FilePath(SettingsScope::User)).absolutePath();
    // The absolute path is hashed, so a relative and an absolute name of one drawing share a side
    // file, while a moved drawing gets a new one. The hex digest is a valid file name of fixed
    // length, whatever the path holds.
    const QByteArray key = QFileInfo(fileName).absoluteFilePath().toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
    return folder + QStringLiteral("/dxf-layers/") + hash + QStringLiteral(".ini");
}

// Needs the finished scan: block insertions must have been applied and the layer index rebuilt,
// since reading and creating both look entities up by layer.
void TXYDXF::ApplySideFile()
{
    // The side file only keeps colours between loads: nothing about it may
    // stop a drawing from loading.
    try {
        const QString legacy = LegacySideFile(Layer);
        if (QFileInfo::exists(legacy)) {
            IniFile ini(legacy);
            // A file beside the drawing counts only if it has a filled section for this drawing;
            // otherwise the search goes on in the configuration folder.
            if (ini.ReadBool(Layer, QStringLiteral("Structure"), false)) {
                ReadLayerStructure(ini);
                return;
            }
        }
        IniFile ini(SideFile(Layer));
        if (ini.ReadBool(Layer, QStringLiteral("Structure"), false)) {
            ReadLayerStructure(ini);
            return;
        }
        CreateLayerStructure(ini);
        ini.UpdateFile();
    } catch (const std::exception &) {
    }
}

} // namespace brv
