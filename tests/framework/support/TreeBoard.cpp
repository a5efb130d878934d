/*
 * Serves positions from a tree that many boards share by reference, so the tree must outlive them.
 * A board holds little more than a node number and the side to move. In a scripted tree the number
 * indexes stored nodes, which supply turn, score, state, key and children; in a generated tree it
 * is itself a key, from which MixKey derives children and scores without storing nodes. Searches
 * advance through CopyAndPlay, which feeds the tree's log and hook, while MakeMove plays on a
 * watched board and notifies.
 */
#include "tests/framework/support/TreeBoard.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Finally.h"
#include "platform/core/Stream.h"

// Each step can be undone, so different inputs never give the same key.
uint64_t MixKey(uint64_t value) {
    // splitmix64's finaliser: every input bit reaches every output bit.
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

TGameTree::TGameTree(TPlayer rootTurn) : rootTurn_(rootTurn) {
    TTreeNode root;
    root.turn = rootTurn;
    root.key = static_cast<int64_t>(MixKey(0));
    nodes_.push_back(root);
}

// nodes_ stays empty, which is what marks the tree as generated. Add throws on such a tree, as
// Node(parent) finds no node.
TGameTree::TGameTree(TGeneratedTree generated) : generated_(generated) {
    BranchingFactor = generated.Branching;
}

int TGameTree::Add(int parent, int eval) {
    // The size before the append is the new node's index: the first Add to a new scripted tree
    // returns 1.
    int id = Size();
    TTreeNode node;
    node.turn = Opponent(Node(parent).turn);
    node.eval = eval;
    node.key = static_cast<int64_t>(MixKey(static_cast<uint64_t>(id)));
    nodes_.push_back(node);
    // The parent is looked up again because push_back may move the nodes. For the same reason a
    // reference from Node() must not be kept across an Add.
    Node(parent).children.push_back(id);
    return id;
}

// Uses two numbers: if the leaf is node 5, its single child is node 6. Only the leaf's number is
// returned.
int TGameTree::AddLeaf(int parent, int eval) {
    int id = Add(parent, eval);
    Add(id);
    return id;
}

int TGameTree::AddEnd(int parent, TGameState state) {
    int id = Add(parent);
    Node(id).state = state;
    return id;
}

std::unique_ptr<TTreeBoard> TGameTree::NewBoard() {
    auto board = std::make_unique<TTreeBoard>(*this);
    board->Reset();
    return board;
}

TTreeBoard::TTreeBoard(TGameTree& tree) : tree_(tree) {
    ++tree_.Live;
}

TTreeBoard::~TTreeBoard() {
    --tree_.Live;
}

void TTreeBoard::SetNode(int id) {
    BeginUpdate();
    node_ = id;
    SetTurn(tree_.Node(id).turn);
    Changed();
    EndUpdate();
}

TGameState TTreeBoard::GetGameState() {
    // A scripted result wins over the base rule. Generated trees skip the lookup, since node_ is
    // then a key and no index.
    if (!tree_.IsGenerated() && tree_.Node(static_cast<int>(node_)).state != gsPlaying)
        return tree_.Node(static_cast<int>(node_)).state;
    return TGameBoard::GetGameState();
}

int TTreeBoard::GetMoveCount() {
    if (tree_.IsGenerated())
        return tree_.generated_.Branching;
    return static_cast<int>(tree_.Node(static_cast<int>(node_)).children.size());
}

std::string TTreeBoard::GetAsText() {
    return std::to_string(node_);
}

// The text is a node number; the empty text is the root's node.
void TTreeBoard::SetAsText(const std::string& value) {
    if (tree_.FailSetAsText)
        throw EConvertError("'" + value + "' is not a node");
    node_ = value.empty() ? 0 : std::stoll(value);
    Changed();
}

int64_t TTreeBoard::GetHashKey() {
    if (tree_.IsGenerated())
        return node_;
    return tree_.Node(static_cast<int>(node_)).key;
}

int TTreeBoard::Evaluate() {
    // Counted before the hook runs, so an evaluation that the hook ends by throwing still counts.
    ++tree_.Evaluations;
    if (tree_.OnEvaluate)
        tree_.OnEvaluate();
    // The remainder is 0 to 2000, which gives scores from -1000 to 1000, the same on every visit
    // to a node.
    if (tree_.IsGenerated())
        return static_cast<int>(MixKey(static_cast<uint64_t>(node_)) % 2001) - 1000;
    return tree_.Node(static_cast<int>(node_)).eval;
}

// In a generated tree the child depends only on the node's key, the seed and the index, so asking
// again gives the same child. In a scripted tree at() throws for an index without a move.
int64_t TTreeBoard::ChildOf(int index) const {
    if (tree_.IsGenerated())
        return static_cast<int64_t>(
            MixKey(static_cast<uint64_t>(node_) ^
                   (tree_.generated_.Seed + static_cast<uint64_t>(index) * 0x1000193)));
    return tree_.Node(static_cast<int>(node_)).children.at(static_cast<size_t>(index));
}

void TTreeBoard::CopyAndPlay(TGameBoard& source, int index) {
    auto& from = static_cast<TTreeBoard&>(source);
    node_ = from.ChildOf(index);
    // A scripted node names its own mover, so a test can change its turn to let one side move
    // twice in a row. Generated trees strictly alternate.
    turn_ = tree_.IsGenerated() ? Opponent(from.turn_) : tree_.Node(static_cast<int>(node_)).turn;
    if (!tree_.IsGenerated())
        tree_.Played.push_back(node_);
    // Runs last, so when the hook throws, the board already stands on the new node.
    if (tree_.OnPlay)
        tree_.OnPlay(node_);
}

std::unique_ptr<TGameBoard> TTreeBoard::Create() const {
    ++tree_.Created;
    return std::make_unique<TTreeBoard>(tree_);
}

void TTreeBoard::SaveToStream(TStream& stream) {
    TGameBoard::SaveToStream(stream);
    stream.WriteI64(node_);
}

void TTreeBoard::LoadFromStream(TStream& stream) {
    BeginUpdate();
    WithFinally(
        [&] {
            TGameBoard::LoadFromStream(stream);
            int64_t node = stream.ReadI64();
            // A scripted node must be an existing index, while any 64-bit value can be a generated
            // key.
            if (!tree_.IsGenerated() && (node < 0 || node >= tree_.Size()))
                throw EReadError("No such node");
            node_ = node;
        },
        [this] { EndUpdate(); });
}

void TTreeBoard::Describe(std::string& boardText, std::string& movesText) {
    boardText = "node " + GetAsText();
    movesText.clear();
    // Moves are shown from 1 though their indexes start at 0: index 0 appears as "1. ".
    for (int i = 0; i < GetMoveCount(); ++i)
        movesText += std::to_string(i + 1) + ". " + std::to_string(ChildOf(i)) + "\n";
}

void TTreeBoard::Reset() {
    BeginUpdate();
    // The seed doubles as the root's key in a generated tree.
    node_ = tree_.IsGenerated() ? static_cast<int64_t>(tree_.generated_.Seed) : 0;
    SetTurn(tree_.IsGenerated() ? plFirst : tree_.Node(0).turn);
    Changed();
    EndUpdate();
}

bool TTreeBoard::MakeMove(int index) {
    if (index < 0 || index >= GetMoveCount())
        return false;
    // The child and its mover are worked out first, because ChildOf reads node_, which is about to
    // change.
    int64_t child = ChildOf(index);
    TPlayer next = tree_.IsGenerated() ? Opponent(turn_) : tree_.Node(static_cast<int>(child)).turn;
    BeginUpdate();
    node_ = child;
    Changed();
    EndUpdate();
    // The turn passes only if the child has another mover; a scripted node with the same one
    // leaves the side to move as it is.
    if (next != turn_)
        NextTurn();
    return true;
}
