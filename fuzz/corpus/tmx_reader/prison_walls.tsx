<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="prison_walls" tilewidth="16" tileheight="16" tilecount="8" columns="4">
 <properties>
  <property name="FakeH" type="int" value="3"/>
  <property name="PosterLeft" type="int" value="5"/>
  <property name="PosterRight" type="int" value="6"/>
  <property name="ReplaceTileID" type="int" value="4"/>
  <property name="Type" value="Wall"/>
 </properties>
 <image source="prison_walls.png" width="64" height="32"/>
 <tile id="1">
  <properties>
   <property name="PosterUp" type="int" value="7"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
